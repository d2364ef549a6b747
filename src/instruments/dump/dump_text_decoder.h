// Converts a compressed T-430 dump into a T-430 ASCII station file, record by record, with
// a per-record-type choice of layout. The console program `unspool` and the main program's
// in-process conversion drive it through the same calls; a profile holds what differs
// between the two.
//
// Errors are sticky: the first reported error is kept with its text and every later call
// returns at once, so a caller treats a recorded error as failure whatever Decode returned.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "instruments/dump/dump_layout.h"
#include "instruments/dump/dump_record_decoder.h"
#include "instruments/station/station_line_writer.h"
#include "platform/refused_lines.h"

namespace tarvex::dump {

class TextBlockPipeline;

// Per record type: -1 not written, 0 fixed columns, 1 minimum spacing.
struct Selectors {
    int reading = 0, mark = 0, discontinuity = 0, pause = 0, unpause = 0, fieldNote = 0, serial = 0;
};

struct DecoderProfile {
    int markDecimals = 3;           // X and Y of mark and discontinuity lines
    bool pauseLeadingBlank = true;  // minimum-spacing pause lines begin with a blank
    bool trsvLines = true;          // texts holding "TRSV" become geometry lines
    bool qlxFromTokens = false;     // QL-X values: every token but "21" (else by decimal point)
    bool timeCorrection = true;     // add the "430_TIME_CORRECTION" setting to times
    bool consolePrints = false;     // record count, title and countdown
    bool hookCanStop = true;        // a non-zero progress hook cancels (error 23)

    static DecoderProfile Program() { return {}; }
    static DecoderProfile Console() { return {2, false, false, true, false, true, false}; }
};

class TextDecoder {
public:
    // countdown, records remaining, magic text, major, minor -> non-zero asks to stop.
    using ProgressHook =
        std::function<int(long countdown, long remaining, const char* magic, int major, int minor)>;
    using Printer = std::function<void(std::string_view)>;
    using GpsLineTest = std::function<bool(const char* text)>;

    static constexpr size_t kBlockBufferSize = kBlockSize;

    void SetProfile(const DecoderProfile& profile) { m_profile = profile; }
    const DecoderProfile& profile() const { return m_profile; }
    // Console messages (error lines, counts, countdown); none by default.
    void SetPrinter(Printer printer) { m_print = std::move(printer); }
    void SetProgressHook(ProgressHook hook) { m_hook = std::move(hook); }
    // The program's GPS pattern test, used to leave GPS texts out of serial-channel scans.
    void SetGpsLineTest(GpsLineTest test) { m_isGpsLine = std::move(test); }
    Selectors& selectors() { return m_selectors; }
    void SetQlxFlag(bool on) { m_qlx = on; }
    bool qlxFlag() const { return m_qlx; }

    void ResetErrorState();
    int ReadHeader(std::FILE* in);      // 0, 5 or 6
    int ReadSetup(std::FILE* in);       // 0 or 7
    int ReadStateTable(std::FILE* in);  // 0 or 8
    bool CheckFileLength(std::FILE* in) const;
    // Bytes of text the fixed-column layout needs, about.
    long long EstimateTextSize() const;
    // 0 success or stopped; 1 after a block read failure (11-13 recorded); 15, 16 or 21.
    // buffer must hold kBlockBufferSize bytes. The records decoded that were neither written
    // nor named no record go into `refused`, those written with values that are not numbers
    // flagged (QL-X texts) into `flagged`: the run's tallies of the dump, for it to tell.
    int Decode(std::FILE* in, std::FILE* out, std::span<uint8_t> buffer, RefusedLines& refused,
               RefusedLines& flagged);

    // Records the first error (and prints it); later calls only return the code.
    int ReportError(int code);
    // The same with the system's reason on a line of its own ("Cannot write <file>: ...").
    int ReportError(int code, const std::string& reason);
    // Adds that reason to the error already recorded (a write the decoder found failed).
    void AddErrorReason(const std::string& reason);
    bool HasError() const { return m_errorSet; }
    int errorCode() const { return m_errorCode; }
    const std::string& errorText() const { return m_errorText; }

    void SetLastDecodedYear(int year) { m_lastDecodedYear = year; }
    int GetLastDecodedYear() const { return m_lastDecodedYear; }

    // Between the two calls a conversion stops after 20 records and counts, per serial
    // channel, the largest number of numbers in one non-GPS serial text.
    void BeginSerialChannelScan();
    void EndSerialChannelScan(int out[], int n, int* largest);

    // How the text is made: formatters helper threads (-1: as many as the machine has room
    // for, 0: none) take blocks of linesPerBlock lines each. The text is the same whatever
    // the choice.
    void SetTextThreads(int formatters, size_t linesPerBlock);

    int major() const { return m_major; }
    int minor() const { return m_minor; }
    int baseYear() const { return m_baseYear; }
    int32_t RecordCount() const { return LoadI32(m_setup + setup::kRecordCount); }
    int32_t ReadingCount() const { return LoadI32(m_setup + setup::kReadingCount); }
    int LastBlock() const { return m_setup[setup::kLastBlock]; }
    const uint8_t* setupBlock() const { return m_setup; }
    long recordsDecoded() const { return m_recordsDecoded; }

private:
    void Print(std::string_view text) const {
        if (m_print) m_print(text);
    }
    StationTime ConvertTime(uint32_t timeValue);
    // ConvertTime of a record that is written: a date the station file reader cannot hold
    // back stops the decode with the record named (kErrorDateNotHeld).
    StationTime WrittenTime(uint32_t timeValue);
    bool TimeHeld(uint32_t timeValue) const {
        const double t = static_cast<double>(timeValue) + m_timeCorrection;
        return t >= m_heldFrom && t < m_heldUntil;
    }
    void RefuseDate(uint32_t timeValue);
    int ReportErrorText(int code, const std::string& shown);
    static StationLayout Layout(int selector) {
        return selector == 1 ? StationLayout::MinimumSpacing : StationLayout::FixedColumns;
    }
    // The records it leaves out go to the run's tally, `m_refused`, which Decode sets.
    int DecodeBlocks(std::FILE* in, std::FILE* out, std::span<uint8_t> buffer,
                     TextBlockPipeline& pipeline);
    void AddReading(TextBlockPipeline& pipeline);
    void WriteMark(std::string& out, int type);
    void WritePause(std::string& out, int type);
    void WriteText(std::string& out, int type);
    void CountScanNumbers(const char* text, int channel);
    void Progress();

    DecoderProfile m_profile;
    Printer m_print;
    ProgressHook m_hook;
    GpsLineTest m_isGpsLine;
    Selectors m_selectors;
    bool m_qlx = false;

    int m_minor = 0, m_major = 0, m_baseYear = kBaseYearV2;
    size_t m_tableSize = kTableSizeV3, m_dataStart = kDataStartV3;
    uint8_t m_setup[kSetupSize] = {};
    bool m_simple = false;
    RecordDecoder m_records;

    int m_formatters = -1;
    size_t m_linesPerBlock = 16384;
    StationTimeCache m_times;
    double m_timeCorrection = 0.0;
    // The time codes whose dates the station file reader gives back (tenths from the base
    // year, the correction added).
    double m_heldFrom = 0.0, m_heldUntil = 0.0;
    long m_remaining = 0;
    long m_countdown = 0;
    bool m_stop = false;
    int m_recordCountdown = -1;
    long m_recordsDecoded = 0;
    // The run's tallies, while Decode runs.
    RefusedLines* m_refused = nullptr;
    RefusedLines* m_flagged = nullptr;
    bool m_readingSeen = false;
    uint32_t m_lastReadingTime = 0;

    bool m_errorSet = false;
    int m_errorCode = 0;
    std::string m_errorText;
    int m_lastDecodedYear = 60;

    int m_scanCounts[10] = {};
    int m_scanLargest = 0;
};

}  // namespace tarvex::dump
