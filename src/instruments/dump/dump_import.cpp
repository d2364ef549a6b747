/*
 * Reads a compressed dump and hands its records to a target, one data block for each step. The
 * first step also checks the header, setup, state table and file length and fills the summary.
 * Blocks are taken from the last down to block 0, so records arrive newest first. The first error
 * is kept and ends the import, and after the last block the number of records met must equal the
 * count in the setup. A survey-mode query shares the header reading but needs no target.
 */
#include "instruments/dump/dump_import.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "instruments/dump/dump_decoder_state.h"
#include "model/files/file_helpers.h"
#include "model/time/time_code.h"
#include "platform/seconds_date_text.h"

namespace tarvex {

using namespace dump;

namespace {

// This is 50000 nT. With m_aurix set it is taken off both values of a reading, so a stored
// 50123456 reaches the target as 123456.
constexpr int32_t kAurixOffset = 50000000;  // thousandths of nT

// A short read counts as a failure. After success the file stands just behind the bytes read,
// which DecodeBlock relies on.
bool ReadAt(std::FILE* f, long offset, void* buffer, size_t size) {
    return std::fseek(f, offset, SEEK_SET) == 0 && std::fread(buffer, 1, size, f) == size;
}

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Text beyond 127 characters is cut.
std::string Printf(const char* format, ...) {
    char buffer[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

}  // namespace

CDecompress::CDecompress(IDumpImportTarget* target, std::string path, RefusedLines& refused,
                         RefusedLines& flagged)
    : m_target(target), m_path(std::move(path)), m_refused(&refused), m_flagged(&flagged) {}

// For GetSurveyMode: without a target and tallies, Step refuses to decode.
CDecompress::CDecompress(std::string path) : m_path(std::move(path)) {}

// Clears the 0xFF flag, so whoever needs it must ask while this object still exists.
CDecompress::~CDecompress() {
    SetDumpMinorFFFlag(0);
    if (m_file) std::fclose(m_file);
    // The interval is known only after the readings have been compared, so it is set here and the
    // target must outlive this object. With 30 one-second steps against 4 half-second ones it is
    // 1.0; equal counts give 0.5.
    if (m_target && m_setup[setup::kResistivity] && (m_oneSecond > 0 || m_halfSecond > 0))
        m_target->SetSampleInterval(m_halfSecond < m_oneSecond ? 1.0 : 0.5);
}

// Keeps the first code: a later failure does not replace it, and the kept one is returned.
int CDecompress::Fail(int code) {
    if (m_error == 0) m_error = code;
    return m_error;
}

// Both magics are accepted here: "T430 VERSION", and "T420 VERSION" ending in a zero byte.
int CDecompress::ReadHeader() {
    uint8_t header[kHeaderSize];
    if (!ReadAt(m_file, 0, header, sizeof header)) return -5;
    if (std::memcmp(header + kMagicOffset, kMagicT430, kMagicLength) == 0) {
        m_magicIndex = 0;
    } else if (std::memcmp(header + kMagicOffset, kMagicT420, kMagicLength) == 0 &&
               header[kMagicOffset + kMagicLength] == 0) {
        m_magicIndex = 1;
    } else {
        m_summary.version = "UNDEFINED";
        return -6;
    }
    // Cleared before the minor byte is looked at, so the flag of an earlier dump cannot carry over
    // to this one.
    SetDumpMinorFFFlag(0);
    m_minor = header[0];
    m_major = header[1];
    m_byOldVersion = m_major == 1 ? 1 : 255;
    // A minor byte of 0xFF is a marker, not a number: major 3 with 0xFF is shown as "T430 3.0" and
    // the flag is set.
    if (m_minor == 0xFF) {
        m_minor = 0;
        SetDumpMinorFFFlag(1);
    }
    if (m_major == 2) {
        m_baseYear = kBaseYearV2;
        m_dataStart = kDataStartV2;
    } else if (m_major == 3) {
        // The base year stands in the header as two digit characters: '9' and '4' give 94.
        m_baseYear = 10 * (header[16] - '0') + (header[17] - '0');
        m_dataStart = kDataStartV3;
    } else {
        return -6;
    }
    m_records.SetVersion(m_major);
    m_summary.version = Printf("T430 %d.%d", m_major, m_minor);
    return 0;
}

// The low four bits of the mode byte choose the survey mode and the upper four are ignored. An
// empty or unknown mode ends the import with -7, but its name is already in the summary by then.
int CDecompress::ReadSetup() {
    if (!ReadAt(m_file, kSetupOffset, m_setup, kSetupSize)) return -7;
    switch (m_setup[setup::kMode] & 15) {
        case kModeEmpty:
            m_summary.mode = "EMPTY";
            return -7;
        case kModeSimple:
            m_summary.mode = "SIMPLE";
            m_simple = true;
            break;
        case kModeMapped:
            m_summary.mode = "MAPPED";
            break;
        case kModeBaseStation:
            m_summary.mode = "BASE STATION";
            m_summary.baseStation = true;
            break;
        default:
            m_summary.mode = "UNDEFINED";
            return -7;
    }
    // Writes the time and date texts of one stored time code and returns its year. The last time
    // field is hundredths of a second: 250 milliseconds show as 25.
    auto timeTexts = [&](size_t offset, std::string& time, std::string& date) {
        TDateTimeParts p;
        TimeCodeToDateTime(p, Time(static_cast<uint32_t>(LoadI32(m_setup + offset))), m_baseYear);
        time = Printf("%.2d:%.2d:%.2d.%.2d", p.hour, p.minute, p.second, p.milliseconds / 10);
        date = Printf("%.2d/%.2d/%.2ld", p.month, p.day, DateTextYear(p.fullYear));
        return static_cast<int>(p.year);
    };
    timeTexts(setup::kStartTime, m_summary.startTime, m_summary.startDate);
    m_summary.endYear = timeTexts(setup::kEndTime, m_summary.endTime, m_summary.endDate);
    return 0;
}

// The order matters: ReadHeader sets the base year used for the setup's dates and the data start
// used for the length check, and the setup names the last block.
int CDecompress::FirstStep() {
    m_timeCorrection = GetT430TimeCorrectionTenths();
    m_file = std::fopen(m_path.c_str(), "rb");
    if (!m_file) return -5;
    if (int r = ReadHeader()) return r;
    if (int r = ReadSetup()) return r;
    if (m_target) m_target->SetSetupBlock(m_setup, m_baseYear);
    uint8_t table[kTableSizeV3];
    if (!ReadAt(m_file, kTableOffset, table, sizeof table)) return -8;
    m_records.LoadStateTable(table, sizeof table);
    // The length must be exactly what the last block number implies. A file cut short or with
    // bytes added ends with -10 before any record reaches the target.
    const long length = GetFileLength(m_file);
    const size_t lastBlock = m_setup[setup::kLastBlock];
    if (length < 0 || static_cast<size_t>(length) != ExpectedFileLength(m_dataStart, lastBlock))
        return -10;

    // The setup counts come from the file: never reserve more readings than there are data
    // bytes, since every record takes at least one.
    const long dataBytes = static_cast<long>((lastBlock + 1) * kBlockSize);
    const long readings = std::clamp<long>(LoadI32(m_setup + setup::kReadingCount), 0, dataBytes);
    if (m_target) m_target->Reserve(readings);
    m_records_total = LoadI32(m_setup + setup::kRecordCount);
    // Goes down by one for each counted record; Step expects 0 at the end.
    m_remaining = m_records_total;
    m_records.ResetFlagRegister();
    m_block = static_cast<int>(lastBlock);
    m_buffer.assign(kBlockSize, 0);

    m_summary.totalEvents = Printf("%ld", m_records_total);
    m_summary.startMark = Printf("%d", LoadI32(m_setup + setup::kStartMark));
    m_summary.startLine = Printf("%d", LoadI32(m_setup + setup::kStartLine));
    m_summary.endMark = Printf("%d", LoadI32(m_setup + setup::kEndMark));
    m_summary.endLine = Printf("%d", LoadI32(m_setup + setup::kEndLine));
    auto position = [&](size_t simpleOffset, size_t offset) {
        // A simple survey has no coordinates: its summary shows line and mark instead.
        const double v =
            m_simple ? LoadI32(m_setup + simpleOffset) : LoadI32(m_setup + offset) / 100.0;
        return Printf("%.2lf", v);
    };
    m_summary.startX = position(setup::kStartLine, setup::kStartX);
    m_summary.startY = position(setup::kStartMark, setup::kStartY);
    m_summary.endX = position(setup::kEndLine, setup::kEndX);
    m_summary.endY = position(setup::kEndMark, setup::kEndY);
    m_summary.percent = 0;
    return 0;
}

// 50 of 200 records give 25. A total of 0 or less shows as 100, which also avoids the division.
void CDecompress::ShowPercent() {
    m_summary.percent =
        m_records_total > 0 ? static_cast<int>(m_processed * 100 / m_records_total) : 100;
}

// Due once for each record in the setup's count, including those refused or left out. A missed
// call would leave m_remaining above 0 and end a good dump with -21.
void CDecompress::Progress() {
    ++m_processed;
    --m_remaining;
    if (--m_countdown == 0) {
        m_countdown = 101;
        ShowPercent();
    }
}

// Resistivity surveys: the receiver's reading interval is measured between readings.
void CDecompress::CountInterval(uint32_t time) {
    if (!m_setup[setup::kResistivity]) return;
    if (m_haveReadingTime) {
        // Records come newest first, so the previous reading is the later one and the step is
        // positive: 1005 then 995 gives 10 tenths, counted as one second. The 64-bit type keeps
        // times out of order from wrapping round to a huge unsigned value. Steps outside both
        // ranges, such as gaps in the survey, count for neither interval.
        const int64_t step = static_cast<int64_t>(m_lastReadingTime) - time;
        if (step >= 9 && step <= 11) ++m_oneSecond;
        if (step >= 4 && step <= 6) ++m_halfSecond;
    }
    m_lastReadingTime = time;
    m_haveReadingTime = true;
}

// Returns 0 when the whole block was decoded, else a negative code. Each record taken must be
// settled in one way: kept, refused, declared no record, or ending the read. The cases that settle
// it themselves use `continue` or return, so that they do not reach Keep at the foot of the loop.
int CDecompress::DecodeBlock() {
    uint8_t header[kBlockHeaderSize];
    if (!ReadAt(m_file, static_cast<long>(BlockOffset(m_dataStart, static_cast<size_t>(m_block))),
                header, sizeof header))
        return -11;
    const size_t used = LoadU16(header + 4);
    // The stored length includes the block header. A smaller value would make the unsigned
    // subtraction below wrap round to an enormous length.
    if (used < kBlockHeaderSize) return -12;
    const size_t length = used - kBlockHeaderSize;
    // Goes on from where ReadAt stopped, directly behind the block header.
    if (std::fread(m_buffer.data(), 1, length, m_file) != length) return -13;
    // Data sets are numbered from 0 in the file and shown from 1.
    m_summary.dataSet = Printf("%d", header[0] + 1);
    m_records.SetBlock(m_buffer.data(), length);
    dump::DumpRecord record = m_records.NewRecord(*m_refused);
    while (m_records.NextRecord(record)) {
        const int type = record.Data();
        // Tested before the type is acted on, so no field of a damaged record reaches the target.
        if (m_records.fault() != RecordFault::None) {
            record.EndsTheRead();  // the block is damaged from here on: the error says so
            return m_records.fault() == RecordFault::ExplicitCountTooLarge ? -21 : -15;
        }
        switch (type) {
            case kReading: {
                const ReadingRecord& r = m_records.reading();
                CountInterval(r.time);
                const int32_t offset = m_aurix ? kAurixOffset : 0;
                if (m_target &&
                    !m_target->AddReading(Time(r.time), r.value1 - offset, r.value2 - offset)) {
                    record.EndsTheRead();  // the document cannot hold it: the error says so
                    return -20;
                }
                Progress();
                break;
            }
            case kMark:
            case kDiscontinuity:
                if (m_target &&
                    !m_target->AddMark(m_records.mark(), Time(m_records.mark().time), m_simple)) {
                    record.EndsTheRead();
                    return -20;
                }
                Progress();
                break;
            case kPause:
            case kUnpause:
                // Decoding runs newest first: a pause before any reading is newer than them all
                // and closes nothing.
                if (m_target && type == kPause && m_target->ReadingCount() == 0) {
                    record.NotARecord("a pause newer than every reading closes nothing");
                    // The record is left out but is part of the setup's count, so it still has to
                    // be counted.
                    Progress();
                    continue;
                }
                if (m_target) m_target->AddPause(type, Time(m_records.pauseTime()));
                Progress();
                break;
            case kSerialText:
                if (m_target) {
                    SerialTextOutcome outcome =
                        m_target->AddSerialText(m_records.text(), Time(m_records.text().time));
                    // A refused text is counted but not kept; one that is only flagged goes on to
                    // Keep as well as into the flagged tally.
                    if (!outcome.refused.empty()) {
                        record.Refuse(std::move(outcome.refused));
                        Progress();
                        continue;
                    }
                    // A value that is not a number is kept flagged, and the load tells it.
                    if (!outcome.flagged.empty())
                        m_flagged->Note(record.Number(), m_records.text().view(),
                                        std::move(outcome.flagged));
                }
                Progress();
                break;
            case kFieldNote:
                if (m_target) m_target->AddNote(m_records.text(), Time(m_records.text().time));
                Progress();
                break;
            case kFiller:
                // Filler is outside the setup's record count, so Progress is not called.
                record.NotARecord("filler between records");
                continue;
            default:
                record.EndsTheRead();
                return -16;  // the rest of the block cannot be trusted
        }
        record.Keep();
    }
    return 0;
}

// Returns 0 both while blocks remain and once the import is done. With a last block of 2, the
// first three calls decode blocks 2, 1 and 0, and the fourth finds m_block at -1 and sets m_done.
// After a failure, further calls return the same code and read nothing.
int CDecompress::Step() {
    if (m_error) return m_error;
    // A survey-mode query has no load to tell what a decoding would leave out.
    if (!m_refused) return Fail(-5);
    if (m_firstStep) {
        m_firstStep = false;
        if (int r = FirstStep()) return Fail(r);
    }
    int result = 0;
    if (!m_done) {
        if (m_block < 0) {
            m_done = true;
        } else {
            result = DecodeBlock();
            --m_block;
            if (result) return Fail(result);
        }
    }
    // The setup's count must be used up exactly: 500 announced and 498 met leaves 2, and more
    // records than announced leave a negative rest. Either way the import ends with -21, although
    // every block was read.
    if (m_done && m_remaining != 0) result = -21;
    ShowPercent();
    if (result) return Fail(result);
    return 0;
}

// Gives 0 for a base station, 1 for a simple survey, 2 for a mapped one and -1 for anything else,
// including a file that cannot be read. It opens the file itself and leaves closing to the
// destructor, so it belongs on a fresh object: after Step it would replace a handle still open.
int CDecompress::GetSurveyMode() {
    // ReadHeader clears the flag only once the magic has matched, so a file that fails earlier
    // needs this.
    SetDumpMinorFFFlag(0);
    m_file = std::fopen(m_path.c_str(), "rb");
    if (!m_file) return -1;
    const int header = ReadHeader();
    if (header != 0) return -1;
    if (!ReadAt(m_file, kSetupOffset, m_setup, kSetupSize)) return -1;
    switch (m_setup[setup::kMode] & 15) {
        case kModeSimple:
            return 1;
        case kModeMapped:
            return 2;
        case kModeBaseStation:
            return 0;
        default:
            return -1;
    }
}

}  // namespace tarvex
