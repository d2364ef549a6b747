#include "instruments/dump/dump_text_decoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "instruments/dump/dump_decoder_state.h"
#include "instruments/dump/dump_error_texts.h"
#include "instruments/dump/dump_text_blocks.h"
#include "instruments/station/station_line_parser.h"
#include "instruments/text/number_tokens.h"
#include "instruments/text/qlx_values.h"
#include "model/files/file_helpers.h"
#include "model/time/time_code.h"
#include "platform/civil_calendar.h"
#include "platform/token_numbers.h"

namespace tarvex::dump {

namespace {

// Text goes to the stream in pieces of about this size: large enough that handing over costs
// nothing beside the writing, small enough that the disk starts early. A decode that stops
// at a fault leaves in the stream what was due up to then.
constexpr size_t kOutputFlushSize = 1 << 20;
constexpr long kCountdownCycle = 101;
constexpr int kScanRecordCount = 20;
constexpr int kScanChannels = 10;
constexpr int kConsoleQlxMax = 19;
// The base year the station file reader counts a file's times from.
constexpr int kStationFileBaseYear = kBaseYearV2;

bool ReadAt(std::FILE* in, long offset, void* buffer, size_t size) {
    return std::fseek(in, offset, SEEK_SET) == 0 && std::fread(buffer, 1, size, in) == size;
}

// "\n\t<text> (ERROR n)\n" for every code of the table, "\nERROR n\n" for any other.
std::string ErrorLine(int code) {
    char buffer[256];
    if (const char* text = DecoderErrorText(code))
        std::snprintf(buffer, sizeof buffer, "\n\t%s (ERROR %d)\n", text, code);
    else
        std::snprintf(buffer, sizeof buffer, "\nERROR %d\n", code);
    return buffer;
}

// The text ends at its first CR or LF.
void CutAtLineEnd(char* text) { text[std::strcspn(text, "\r\n")] = '\0'; }

// Console QL-X: every blank-separated token other than "21" is a value, a status word 0 as
// the program reads it; one that is not a number whole is a flagged value in its place (the
// first one's reason in `notNumber`).
int TokenValues(char* text, double out[kMaxQlxValues], bool flagged[kMaxQlxValues],
                std::string& notNumber) {
    ZeroStatusWords(text);
    int count = 0;
    const char* p = text;
    while (count < kConsoleQlxMax) {
        p += std::strspn(p, " ");
        if (!*p) break;
        const std::string_view token(p, std::strcspn(p, " "));
        p += token.size();
        if (token == "21") continue;
        const std::optional<double> value = FileNumber(token);
        flagged[count] = !value;
        if (!value && notNumber.empty())
            notNumber = NotNumberReason("value " + std::to_string(count + 1), token);
        out[count++] = value.value_or(0.0);
    }
    return count;
}

}  // namespace

void TextDecoder::ResetErrorState() {
    m_errorSet = false;
    m_errorCode = 0;
    m_errorText.clear();
}

int TextDecoder::ReportError(int code) { return ReportErrorText(code, ErrorLine(code)); }

int TextDecoder::ReportError(int code, const std::string& reason) {
    return ReportErrorText(code, ErrorLine(code) + "\t" + reason + "\n");
}

void TextDecoder::AddErrorReason(const std::string& reason) {
    if (m_errorSet && !reason.empty()) m_errorText += "\t" + reason + "\n";
}

int TextDecoder::ReportErrorText(int code, const std::string& shown) {
    if (m_errorSet) return code;
    Print(shown);
    m_errorText = shown;
    std::fprintf(stderr, "%s\n", shown.c_str());
    m_errorSet = true;
    m_errorCode = code;
    return code;
}

int TextDecoder::ReadHeader(std::FILE* in) {
    if (m_errorSet) return m_errorCode;
    SetDumpMinorFFFlag(0);
    uint8_t header[kHeaderSize];
    if (!ReadAt(in, 0, header, sizeof header)) return 5;
    if (std::memcmp(header + kMagicOffset, kMagicT430, kMagicLength) != 0) return 6;
    m_minor = header[0];
    m_major = header[1];
    if (m_minor == 0xFF) {
        m_minor = 0;
        SetDumpMinorFFFlag(1);
    }
    if (m_major == 2) {
        m_baseYear = kBaseYearV2;
        m_tableSize = kTableSizeV2;
        m_dataStart = kDataStartV2;
    } else if (m_major == 3) {
        m_baseYear = 10 * (header[16] - '0') + (header[17] - '0');
        m_tableSize = kTableSizeV3;
        m_dataStart = kDataStartV3;
    } else {
        return 6;
    }
    m_records.SetVersion(m_major);
    return 0;
}

int TextDecoder::ReadSetup(std::FILE* in) {
    if (m_errorSet) return m_errorCode;
    if (!ReadAt(in, kSetupOffset, m_setup, kSetupSize)) return 7;
    m_simple = (m_setup[setup::kMode] & 15) == kModeSimple;
    return 0;
}

int TextDecoder::ReadStateTable(std::FILE* in) {
    if (m_errorSet) return m_errorCode;
    uint8_t table[kTableSizeV3] = {};
    if (!ReadAt(in, kTableOffset, table, m_tableSize)) return 8;
    m_records.LoadStateTable(table, m_tableSize);
    return 0;
}

bool TextDecoder::CheckFileLength(std::FILE* in) const {
    const long length = GetFileLength(in);
    return length >= 0 && static_cast<size_t>(length) ==
                              ExpectedFileLength(m_dataStart, static_cast<size_t>(LastBlock()));
}

long long TextDecoder::EstimateTextSize() const {
    return static_cast<long long>(RecordCount()) * 128 -
           static_cast<long long>(ReadingCount()) * 77;
}

void TextDecoder::BeginSerialChannelScan() {
    std::fill(std::begin(m_scanCounts), std::end(m_scanCounts), 0);
    m_scanLargest = 0;
    m_recordCountdown = kScanRecordCount;
}

void TextDecoder::EndSerialChannelScan(int out[], int n, int* largest) {
    for (int i = 0; i < std::min(n, kScanChannels); ++i) out[i] = m_scanCounts[i];
    if (largest) *largest = m_scanLargest;
    m_recordCountdown = -1;
}

StationTime TextDecoder::ConvertTime(uint32_t timeValue) {
    // The correction may be close to 2^32 tenths: keep the sum a double. Records come many
    // to the second, so the calendar is worked out only when the second changes.
    return m_times.Of(static_cast<double>(timeValue) + m_timeCorrection, m_baseYear);
}

StationTime TextDecoder::WrittenTime(uint32_t timeValue) {
    if (!TimeHeld(timeValue)) RefuseDate(timeValue);
    return ConvertTime(timeValue);
}

void TextDecoder::RefuseDate(uint32_t timeValue) {
    TDateTimeParts p;
    TimeCodeToDateTime(p, static_cast<double>(timeValue) + m_timeCorrection, m_baseYear);
    const int first = FullBaseYear(kStationFileBaseYear);
    char text[320];
    std::snprintf(text, sizeof text,
                  "\n\tRecord %ld is dated %.2d/%.2d/%d %.2d:%.2d:%.2d: the station file's reader "
                  "takes the years %d-%d only, so the dump is not converted (ERROR %d)\n",
                  m_recordsDecoded, p.month, p.day, p.fullYear, p.hour, p.minute, p.second, first,
                  first + kStationYearsFromBase - 1, kErrorDateNotHeld);
    ReportErrorText(kErrorDateNotHeld, text);
}

void TextDecoder::SetTextThreads(int formatters, size_t linesPerBlock) {
    m_formatters = formatters;
    m_linesPerBlock = std::max<size_t>(linesPerBlock, 1);
}

// Readings are the bulk of a dump: they are formatted on the pipeline's helper threads. The
// firmware check looks at the year of the last one, worked out once the decode ends.
void TextDecoder::AddReading(TextBlockPipeline& pipeline) {
    const ReadingRecord& r = m_records.reading();
    m_lastReadingTime = r.time;
    m_readingSeen = true;
    if (m_selectors.reading < 0) return;
    if (!TimeHeld(r.time)) RefuseDate(r.time);
    pipeline.current().Add({r.value1, r.time, r.value2, r.status, PendingLine::Reading});
}

void TextDecoder::WriteMark(std::string& out, int type) {
    const int selector = type == kMark ? m_selectors.mark : m_selectors.discontinuity;
    if (selector < 0) return;
    const MarkRecord& r = m_records.mark();
    StationMark mark;
    mark.tag = static_cast<unsigned>(type);
    mark.x = m_simple ? 0.0 : r.x / 100.0;
    mark.y = m_simple ? 0.0 : r.y / 100.0;
    mark.counter = r.counter;
    mark.line = r.line;
    mark.mark = r.mark;
    mark.flag = r.flag;
    mark.discontinuity = r.discontinuity;
    AppendMarkLine(out, Layout(selector), mark, WrittenTime(r.time), m_profile.markDecimals);
}

void TextDecoder::WritePause(std::string& out, int type) {
    const int selector = type == kPause ? m_selectors.pause : m_selectors.unpause;
    if (selector < 0) return;
    AppendPauseLine(out, Layout(selector), static_cast<unsigned>(type),
                    WrittenTime(m_records.pauseTime()), m_profile.pauseLeadingBlank);
}

void TextDecoder::WriteText(std::string& out, int type) {
    const TextRecord& r = m_records.text();
    char text[sizeof r.text];
    std::memcpy(text, r.text, sizeof text);
    const int selector = type == kSerialText ? m_selectors.serial : m_selectors.fieldNote;
    const unsigned tag = static_cast<unsigned>(type);

    if (m_profile.trsvLines && std::strstr(text, "TRSV")) {
        // Geometry notes are written whatever the selector says: the line geometry of a
        // resistivity survey must not get lost with the notes.
        CutAtLineEnd(text);
        double v[4];
        if (std::sscanf(text, "%*s%lf%lf%lf%lf", &v[0], &v[1], &v[2], &v[3]) == 4) {
            AppendTrsvLine(out, tag, v, WrittenTime(r.time));
            return;
        }
        // Only mentions "TRSV": an operator's note like any other.
    }
    if (selector < 0) return;
    CutAtLineEnd(text);
    const StationTime time = WrittenTime(r.time);

    if (m_qlx && type == kSerialText && r.channel == 0) {
        double values[kMaxQlxValues];
        bool flagged[kMaxQlxValues] = {};
        std::string notNumber;
        const int n = m_profile.qlxFromTokens ? TokenValues(text, values, flagged, notNumber)
                                              : ParseQlxValues(text, values, flagged, &notNumber);
        if (n <= 0) {
            m_refused->Note(m_recordsDecoded, r.view(), "it holds no QL-X values");
            return;
        }
        const size_t count = static_cast<size_t>(n);
        AppendQlxLine(out, std::span<const double>(values, count),
                      std::span<const bool>(flagged, count), time);
        // A value that is not a number is written flagged, never as 0.
        if (!notNumber.empty()) m_flagged->Note(m_recordsDecoded, r.view(), notNumber);
        return;
    }
    StationSerialFields serial{r.serialWord, r.channel};
    const bool withSerial = type == kSerialText && m_major == 3;
    AppendTextLine(out, Layout(selector), tag, text, time, withSerial ? &serial : nullptr);
    if (type == kSerialText) CountScanNumbers(text, r.channel);
}

void TextDecoder::CountScanNumbers(const char* text, int channel) {
    if (m_isGpsLine && m_isGpsLine(text)) return;
    if (std::strncmp(text, "$GP", 3) == 0 || std::strncmp(text, "$PT", 3) == 0) return;
    if (std::strlen(text) >= 6 && std::strncmp(text + 3, "GGA", 3) == 0) return;
    if (channel < 0 || channel >= kScanChannels) return;
    const int n = CountNumberTokens(text, 1000);
    m_scanCounts[channel] = std::max(m_scanCounts[channel], n);
    m_scanLargest = std::max(m_scanLargest, n);
}

void TextDecoder::Progress() {
    --m_remaining;
    if (m_errorSet) return;
    if (m_countdown == 0) {
        if (m_profile.consolePrints) {
            char line[32];
            std::snprintf(line, sizeof line, "%-10ld\r", m_remaining);
            Print(line);
        }
        m_countdown = kCountdownCycle;
    }
    const int answer = m_hook ? m_hook(m_countdown, m_remaining, kMagicT430, m_major, m_minor) : 0;
    --m_countdown;
    if (answer != 0 && m_profile.hookCanStop) {
        m_stop = true;
        ReportError(kErrorCancelled);
    }
}

int TextDecoder::Decode(std::FILE* in, std::FILE* out, std::span<uint8_t> buffer,
                        RefusedLines& refused, RefusedLines& flagged) {
    if (m_errorSet) return 0;
    m_remaining = RecordCount();
    m_countdown = 0;
    m_stop = false;
    m_recordsDecoded = 0;
    m_refused = &refused;
    m_flagged = &flagged;
    m_readingSeen = false;
    m_timeCorrection = m_profile.timeCorrection ? GetT430TimeCorrectionTenths() : 0.0;
    // A station file is read with its reader's own base year: dates outside the years that
    // base holds would come back refused, so they are not written.
    const int firstHeld = FullBaseYear(kStationFileBaseYear);
    m_heldFrom = BaseYearShift(kStationFileBaseYear, m_baseYear);
    m_heldUntil = m_heldFrom + static_cast<double>(
                                   DaysBetweenYears(firstHeld, firstHeld + kStationYearsFromBase)) *
                                   864000.0;
    m_records.ResetFlagRegister();
    if (m_profile.consolePrints) {
        char line[96];
        std::snprintf(line, sizeof line, "Total lines to decompress: %ld\n", m_remaining);
        Print(line);
        std::snprintf(line, sizeof line, "Decompressing %s %d.%d data:\n", kMagicT430, m_major,
                      m_minor);
        Print(line);
    }

    const StationLayout layout = Layout(m_selectors.reading);
    const double correction = m_timeCorrection;
    const int baseYear = m_baseYear;
    auto format = [layout, correction, baseYear](const TextBlock& block, std::string& text) {
        StationTimeCache times;
        for (size_t k = 0; k < block.count; ++k) {
            const PendingLine& line = block.lines[k];
            if (line.kind == PendingLine::Written) {
                text.append(block.written, static_cast<size_t>(line.value1),
                            static_cast<size_t>(line.value2));
            } else {
                // The same sum as ConvertTime's, so the same time.
                AppendReadingLineThousandths(
                    text, layout, line.value1, line.value2,
                    times.Of(static_cast<double>(line.time) + correction, baseYear), line.status);
            }
        }
    };
    const int formatters =
        m_formatters >= 0 ? m_formatters
                          : TextBlockPipeline::FormattersFor(std::thread::hardware_concurrency());
    TextBlockPipeline pipeline(out, formatters, format, m_linesPerBlock, kOutputFlushSize);
    const int result = DecodeBlocks(in, out, buffer, pipeline);
    if (m_readingSeen) m_lastDecodedYear = ConvertTime(m_lastReadingTime).year % 100;  // two digits
    return result;
}

int TextDecoder::DecodeBlocks(std::FILE* in, std::FILE* out, std::span<uint8_t> buffer,
                              TextBlockPipeline& pipeline) {
    // A fault that ends the decode at once leaves what was due to the stream, no more.
    auto stopAt = [&](int error, int result) {
        ReportError(error);
        pipeline.Abandon();
        return result;
    };
    int result = 0;
    for (int block = LastBlock(); block >= 0 && !m_stop && !m_errorSet; --block) {
        uint8_t header[kBlockHeaderSize];
        const long offset = static_cast<long>(BlockOffset(m_dataStart, static_cast<size_t>(block)));
        if (!ReadAt(in, offset, header, sizeof header)) return stopAt(11, 1);
        const size_t used = LoadU16(header + 4);
        if (used < kBlockHeaderSize) return stopAt(12, 1);
        const size_t length = used - kBlockHeaderSize;
        if (buffer.size() < length || std::fread(buffer.data(), 1, length, in) != length)
            return stopAt(13, 1);
        m_records.SetBlock(buffer.data(), length);
        DumpRecord record = m_records.NewRecord(*m_refused);
        while (m_records.NextRecord(record)) {
            if (m_recordCountdown > 0 && --m_recordCountdown == 0) m_stop = true;
            const int type = record.Data();
            ++m_recordsDecoded;
            if (m_records.fault() != RecordFault::None) {
                record.EndsTheRead();  // the block is damaged from here on: the error says so
                if (m_records.fault() == RecordFault::ExplicitCountTooLarge) return stopAt(22, 0);
                result = 15;
                break;
            }
            // Lines other than readings are few: they are written here, in their place.
            std::string& written = pipeline.current().written;
            const size_t before = written.size();
            switch (type) {
                case kReading:
                    AddReading(pipeline);
                    Progress();
                    record.Keep();
                    break;
                case kMark:
                case kDiscontinuity:
                    WriteMark(written, type);
                    Progress();
                    record.Keep();
                    break;
                case kPause:
                case kUnpause:
                    WritePause(written, type);
                    Progress();
                    record.Keep();
                    break;
                case kSerialText:
                case kFieldNote:
                    WriteText(written, type);
                    Progress();
                    record.Keep();
                    break;
                case kFiller:
                    record.NotARecord("filler between records");
                    break;
                default:
                    record.EndsTheRead();  // the decode ends in error: the file is corrupted
                    result = 16;
                    break;
            }
            TextBlock& current = pipeline.current();
            current.AddWritten(before);
            if (current.Full() && !pipeline.Submit()) ReportError(20);
            if (m_stop || m_errorSet) break;
        }
    }
    if (!pipeline.Finish() || std::fflush(out) != 0) ReportError(20);
    if (m_remaining != 0) result = 21;
    return m_stop ? 0 : result;
}

}  // namespace tarvex::dump
