// Work the document hands to other subsystems: the station-file writer, the dump's serial-channel
// scan, the GPS correction table, the logger channel naming and the field-notes export. Each
// subsystem fills its slot at start-up; an empty slot means that part of the program is not there
// (the document then does without it, or says so where the user asked for it).
#pragma once

#include <memory>
#include <string>

namespace tarvex {

class SurveyDoc;
class CGpsDiff;                 // GPS correction table, defined with the positioning code
enum class LoggerNaming : int;  // model/document/logger_channel_names.h
struct ImportReport;            // model/load/document_load.h

struct DocServices {
    // Writes the document as a T-430 ASCII station file; non-zero on success (it reports
    // its own errors).
    int (*WriteStnFile)(SurveyDoc& doc, const std::string& path, int flag) = nullptr;

    // Counts, for COM1 to COM10 of a compressed dump, the values per serial record.
    void (*ScanBinarySerialChannels)(const std::string& path, int counts[], int slots,
                                     int* largest) = nullptr;

    // Loads a GPS correction table; nullptr when it cannot be made or read, or holds no
    // record. The table follows day changes when trackDayChange is set. problem receives
    // what the user must be told (why nothing loaded, or the lines of the file refused).
    std::shared_ptr<CGpsDiff> (*LoadGpsCorrection)(const std::string& path, int hours, int seconds,
                                                   int trackDayChange,
                                                   std::string& problem) = nullptr;

    // Names the channels of a logger or marine log import by file kind.
    void (*NameLoggerChannels)(SurveyDoc& doc, LoggerNaming naming,
                               const ImportReport& report) = nullptr;

    // File > Export Field Notes.
    void (*ExportFieldNotes)(SurveyDoc& doc) = nullptr;
};

DocServices& Services();

}  // namespace tarvex
