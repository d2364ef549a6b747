// The T-430 ASCII station file reader: loads a station file into a survey document, and
// sniffs a file for the open command (which survey the header declares).
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/time_base_years.h"
#include "instruments/station/station_line_reader.h"
#include "instruments/station/t430_records.h"
#include "model/time/lone_time_records.h"
#include "platform/progress.h"
#include "platform/refused_lines.h"

namespace tarvex {

// Where the reader shows its progress; the desktop program puts its progress window here.
// Without one the load runs silently.
using LoadProgressMaker = std::unique_ptr<IProgress> (*)();
void SetStationLoadProgress(LoadProgressMaker maker);

// Survey-type values the open command hands the reader: positive from the user's choice,
// negative from the file's own survey header.
enum T430SurveyValue {
    kT430UserSimple = 1,
    kT430HeaderSimple = -1,
    kT430UserMapped = 2,
    kT430HeaderMapped = -2,
    kT430UserBase = 3,
    kT430HeaderBase = -3,
    kT430HeaderStation = -4,
};

// What DetectSurveyType says besides a survey type 0-3.
constexpr int kT430NoSurveyHeader = -1;
constexpr int kT430NotStationFile = -2;

class CImport430Ascii : public T430Records {
public:
    // Reads the document's open file (m_pOpenFile) for a load: the lines it leaves out go
    // into `refused`, those it keeps with values that are not numbers (flagged) into
    // `flagged`, the load's tallies. `path` names the file in messages about its lines.
    CImport430Ascii(SurveyDoc& doc, const OpenOptions& open, int surveyValue, RefusedLines& refused,
                    RefusedLines& flagged, std::string path = {});
    // Reports the count of NMEA checksum errors met.
    ~CImport430Ascii();
    CImport430Ascii(const CImport430Ascii&) = delete;
    CImport430Ascii& operator=(const CImport430Ascii&) = delete;

    // 1 loaded, 0 refused (survey-type value outside the table) or cancelled by the user.
    int Load();

    int ReadLine(char* buffer, int n) { return m_reader.ReadLine(buffer, n); }

    // Load stops (returning 0) at the first line the serial-channel scan could count as a
    // serial record, so that a file without one is read once, its channel choice asked of
    // no one; StoppedAtSerialRecord() then says the channel must be chosen and the file read
    // again from its start.
    void StopAtSerialRecord() { m_bStopAtSerialRecord = true; }
    bool StoppedAtSerialRecord() const { return m_bStoppedAtSerialRecord; }

private:
    // Each takes one record; false when the record cannot be read whole, with why in `fault`
    // (the line is then refused, counted and told once the file is read).
    bool HandleLine(char* line, int tag, std::string& fault);
    bool HandleReading(char* line, std::string& fault);
    // Keeps a reading read from line `lineNumber` (`text`); its values that are not numbers
    // are flagged and noted.
    void KeepReading(const StationReading& reading, long lineNumber, std::string_view text);
    bool HandleMark(const char* record, std::string& fault);
    // False, with why (`fault`), for a serial text refused; a QL-X reading's first value that
    // is not a number says why it is flagged in `notNumber`.
    bool HandleSerialText(const char* record, std::string& fault, std::string& notNumber);
    bool HandleNote(const char* record, std::string& fault);

    // One line of the file as read (length bytes, a NUL among them refused): a reading is held
    // until the next one says whether it lies out of time order. False when the document
    // could not keep a record, which ends the import.
    bool TakeLine(char* line, std::size_t length, long lineNumber, int firstRecordLine);
    // The held reading kept or, when lone, refused; then the lines that waited after it.
    bool SettleHeldReading(std::optional<bool> lone, int firstRecordLine);
    // A line's record, read at once.
    bool ReadLineRecord(char* line, std::size_t length, long lineNumber, int firstRecordLine);

    struct WaitingLine {
        long lineNumber = 0;
        std::string text;
    };

    StationLineReader m_reader;
    RefusedLines& m_refused;
    RefusedLines& m_flagged;
    long m_nLineNumber = 0;  // of the line being read
    std::string m_refusedDate;
    LoneRecordWatch m_readingOrder;
    bool m_bHolding = false;  // a reading waits for the next one
    StationReading m_heldReading;
    long m_nHeldLine = 0;
    std::string m_strHeldText;
    std::vector<WaitingLine> m_waiting;
    int m_nSurveyValue;
    std::string m_strPath;
    bool m_bIgnoreMarks = false;
    int m_nSurveyHeaders = 0;  // headers met after the first record line (joined files)
    bool m_bStopAtSerialRecord = false;
    bool m_bStoppedAtSerialRecord = false;
};

// Sniffs a station file from the file's current position: 0-3 the survey type of its
// header (type 0 with geographic coordinates comes back as 1), kT430NoSurveyHeader for
// record lines without a header, kT430NotStationFile for anything else. *geographic is
// set when the header says the coordinates are geographic. A sample interval other than
// 1 s or 0.5 s is asked about and kept in the settings (g_dSampleInterval).
int DetectSurveyType(std::FILE* file, int* geographic);

// What the T-430 ASCII opener decided for its importer: the survey-type value the file is read
// with (below 0: the file's own survey header, which makes it a survey as the program saves it).
struct T430OpenOptions {
    int surveyValue = 0;
};
// The survey-type value of the options (0 when the opener left none).
int T430SurveyValueOf(const OpenOptions& options);

// The document loader's importer for T-430 ASCII files.
int ImportT430Ascii(SurveyDoc& doc, const std::string& path, DocumentLoad& load);
// Puts ImportT430Ascii into the document's importer registry.
void RegisterT430AsciiImporter();

}  // namespace tarvex
