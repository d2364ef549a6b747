// Decodes a compressed T-430 dump straight into a survey document, one block per Step(),
// so that a window can show the data set's summary and progress between blocks and offer
// Cancel. A second use, without document, only tells the survey mode of a dump.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "instruments/dump/dump_import_target.h"
#include "instruments/dump/dump_layout.h"
#include "instruments/dump/dump_record_decoder.h"
#include "platform/refused_lines.h"

namespace tarvex {

// What the summary window shows; texts are ready to display.
struct DumpSummary {
    std::string version = "UNDEFINED";  // "T430 3.0"
    std::string mode;                   // EMPTY, SIMPLE, MAPPED, BASE STATION, UNDEFINED
    bool baseStation = false;           // position fields do not apply
    std::string startTime, startDate, startMark, startLine, startX, startY;
    std::string endTime, endDate, endMark, endLine, endX, endY;
    std::string dataSet;  // data-set number of the block being read
    std::string totalEvents;
    int percent = 0;
    int endYear = -1;  // two-digit year of the data set's end
};

class CDecompress {
public:
    // Import into a document (the target); the file is opened by the first Step(). The
    // records decoded that are neither kept nor named no record go into `refused`, those kept
    // with values flagged because they are not numbers into `flagged`: the load's tallies, for
    // the load to tell.
    CDecompress(IDumpImportTarget* target, std::string path, RefusedLines& refused,
                RefusedLines& flagged);
    // Survey-mode query of a dump, without document: it decodes nothing (Step() fails).
    explicit CDecompress(std::string path);
    ~CDecompress();
    CDecompress(const CDecompress&) = delete;
    CDecompress& operator=(const CDecompress&) = delete;

    // One block per call (the first call reads the header first). 0 to go on, or the
    // negative error code, which stays recorded.
    int Step();
    bool done() const { return m_done; }
    int error() const { return m_error; }
    const DumpSummary& summary() const { return m_summary; }

    // 1 SIMPLE, 2 MAPPED, 0 BASE STATION, -1 anything else or a read error. Sets
    // m_byOldVersion to 1 for a dump of the old format 1.
    int GetSurveyMode();
    uint8_t m_byOldVersion = 255;

    int magicIndex() const { return m_magicIndex; }
    int baseYear() const { return m_baseYear; }
    int major() const { return m_major; }
    int minor() const { return m_minor; }
    long processed() const { return m_processed; }

    // Readings of Aurix instruments are stored 50000 nT high.
    void SetAurixData(bool on) { m_aurix = on; }

private:
    int Fail(int code);
    int ReadHeader();
    int ReadSetup();
    int FirstStep();
    int DecodeBlock();
    void Progress();
    void ShowPercent();
    void CountInterval(uint32_t time);
    double Time(uint32_t value) const { return static_cast<double>(value) + m_timeCorrection; }

    IDumpImportTarget* m_target = nullptr;
    std::string m_path;
    std::FILE* m_file = nullptr;
    dump::RecordDecoder m_records;
    RefusedLines* m_refused = nullptr;  // the load's; none for a survey-mode query
    RefusedLines* m_flagged = nullptr;  // the load's, as m_refused
    std::vector<uint8_t> m_buffer;
    uint8_t m_setup[dump::kSetupSize] = {};
    DumpSummary m_summary;

    int m_minor = 0, m_major = 0, m_baseYear = dump::kBaseYearV2, m_magicIndex = -1;
    size_t m_dataStart = dump::kDataStartV2;
    bool m_simple = false;
    bool m_aurix = false;
    double m_timeCorrection = 0.0;
    int m_error = 0;
    long m_records_total = 0, m_remaining = 0, m_processed = 0, m_countdown = 101;
    int m_block = -1;
    bool m_done = false, m_firstStep = true;

    uint32_t m_lastReadingTime = 0;
    bool m_haveReadingTime = false;
    long m_oneSecond = 0, m_halfSecond = 0;
};

}  // namespace tarvex
