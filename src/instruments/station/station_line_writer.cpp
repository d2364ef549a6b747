#include "instruments/station/station_line_writer.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "model/time/time_code.h"
#include "platform/seconds_date_text.h"
#include "platform/thousandths_text.h"

namespace tarvex {

namespace {

// printf into the end of out; lines are short, so one stack buffer covers them (a long
// text line falls back to a second, exact pass).
[[gnu::format(printf, 2, 3)]] void Appendf(std::string& out, const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) {
        va_end(again);
        return;
    }
    if (static_cast<size_t>(n) < sizeof buffer) {
        out.append(buffer, static_cast<size_t>(n));
    } else {
        size_t old = out.size();
        out.resize(old + static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data() + old, static_cast<size_t>(n) + 1, format, again);
        out.resize(old + static_cast<size_t>(n));
    }
    va_end(again);
}

// A dump decodes to millions of lines, so the common fields below are formatted by hand
// rather than through printf; each gives exactly printf's text for the conversion it names.

void AppendPadded(std::string& out, const char* text, size_t length, int width, bool leftAlign) {
    const size_t pad =
        width > 0 && length < static_cast<size_t>(width) ? static_cast<size_t>(width) - length : 0;
    if (!leftAlign) out.append(pad, ' ');
    out.append(text, length);
    if (leftAlign) out.append(pad, ' ');
}

// "%*.*lf" (or "%-*.*lf"). std::to_chars rounds to the same digits as printf; values it would
// write very long, and infinities and NaNs, go through printf itself.
void AppendFixed(std::string& out, double value, int decimals, int width, bool leftAlign = false) {
    char text[64];
    if (std::isfinite(value) && std::fabs(value) < 1e15 && decimals >= 0 && decimals <= 20) {
        const auto result =
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
        if (result.ec == std::errc()) {
            AppendPadded(out, text, static_cast<size_t>(result.ptr - text), width, leftAlign);
            return;
        }
    }
    Appendf(out, leftAlign ? "%-*.*lf" : "%*.*lf", width, decimals, value);
}

// "%*ld", "%-*u" and the like.
template <typename Integer>
void AppendInteger(std::string& out, Integer value, int width, bool leftAlign = false) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    AppendPadded(out, text, static_cast<size_t>(result.ptr - text), width, leftAlign);
}

// "%.2d" (and "%2.2d", the same text); a whole year keeps its four digits.
void AppendTwoDigits(std::string& out, int value) {
    if (value >= 0 && value <= 99) {
        out += static_cast<char>('0' + value / 10);
        out += static_cast<char>('0' + value % 10);
    } else {
        Appendf(out, "%.2d", value);
    }
}

void AppendTimeDate(std::string& out, const StationTime& t);

// The writers below build a whole line in a stack buffer and append it once. Their fast
// paths take the ordinary fields; anything else (infinite or very large values) goes
// through the general, std::string-based path, which writes the same text more slowly.

// Writes count blanks into p. The usual few are copied as one fixed-size block (the buffers
// have room for it) rather than through a call to memset.
char* WriteBlanks(char* p, size_t count) {
    static constexpr char kBlanks[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                         ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    if (count <= sizeof kBlanks)
        std::memcpy(p, kBlanks, sizeof kBlanks);
    else
        std::memset(p, ' ', count);
    return p + count;
}

// "%*s" (or "%-*s") of text into p; returns the end.
char* WritePadded(char* p, const char* text, size_t length, int width, bool leftAlign) {
    const size_t pad =
        width > 0 && length < static_cast<size_t>(width) ? static_cast<size_t>(width) - length : 0;
    if (!leftAlign) p = WriteBlanks(p, pad);
    std::memcpy(p, text, length);
    p += length;
    if (leftAlign) p = WriteBlanks(p, pad);
    return p;
}

// "%*.3lf" (or "%-*.3lf") of whole / 1000 into p for a width of at most 16; returns the end.
// Blanks are copied as fixed-size blocks, so p needs 16 characters of room past the field.
// The digits go straight to their place: copying them from a scratch buffer just written
// would wait on those writes, which took most of the time of a value.
char* WriteThousandthsField(char* p, std::uint64_t whole, bool negative, int width,
                            bool leftAlign) {
    const size_t length = ThousandthsTextLength(whole, negative);
    static constexpr char kBlanks[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                         ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    const size_t pad =
        length < static_cast<size_t>(width) ? static_cast<size_t>(width) - length : 0;
    if (!leftAlign) {
        std::memcpy(p, kBlanks, sizeof kBlanks);
        p += pad;
    }
    p += length;
    WriteThousandthsBackwards(p, whole, negative);
    if (leftAlign) {
        std::memcpy(p, kBlanks, sizeof kBlanks);
        p += pad;
    }
    return p;
}

// "%*.*lf" (or "%-*.*lf") of a finite value below 10^15 in size with at most six decimals;
// nullptr for any other, which the caller sends down the general path.
char* WriteFixed(char* p, double value, int decimals, int width, bool leftAlign) {
    if (!(std::fabs(value) < 1e15) || decimals < 0 || decimals > 6) return nullptr;
    if (decimals == 3) {
        std::uint64_t whole = 0;
        bool negative = false;
        if (FixedThousandthsOf(value, whole, negative))
            return WriteThousandthsField(p, whole, negative, width, leftAlign);
    }
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return nullptr;
    return WritePadded(p, text, static_cast<size_t>(result.ptr - text), width, leftAlign);
}

// "%*ld", "%-*u" and the like into p.
template <typename Integer>
char* WriteInteger(char* p, Integer value, int width, bool leftAlign = false) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return WritePadded(p, text, static_cast<size_t>(result.ptr - text), width, leftAlign);
}

// "hh:mm:ss.cc mm/dd/yy" into p when every field has two digits (as printf's "%.2d" writes
// them); returns the end. Other fields take the general path.
char* WriteTimeDate(char* p, const StationTime& t) {
    const int fields[7] = {t.hour, t.minute, t.second, t.hundredths, t.month, t.day, t.year};
    unsigned any = 0;
    for (int f : fields) any |= static_cast<unsigned>(f) > 99 ? 1u : 0u;
    if (any) {
        std::string text;
        AppendTimeDate(text, t);
        std::memcpy(p, text.data(), text.size());
        return p + text.size();
    }
    static constexpr char kAfter[7] = {':', ':', '.', ' ', '/', '/', '\0'};
    for (int i = 0; i < 7; ++i) {
        WriteDigitPair(p, static_cast<unsigned>(fields[i]));
        p += 2;
        if (kAfter[i]) *p++ = kAfter[i];
    }
    return p;
}

// " hh:mm:ss.cc mm/dd/yy" without the leading blank.
void AppendTimeDate(std::string& out, const StationTime& t) {
    AppendTwoDigits(out, t.hour);
    out += ':';
    AppendTwoDigits(out, t.minute);
    out += ':';
    AppendTwoDigits(out, t.second);
    out += '.';
    AppendTwoDigits(out, t.hundredths);
    out += ' ';
    AppendTwoDigits(out, t.month);
    out += '/';
    AppendTwoDigits(out, t.day);
    out += '/';
    AppendTwoDigits(out, t.year);
}

StationTime StationTimeOfParts(const TDateTimeParts& parts) {
    StationTime t;
    t.hour = parts.hour;
    t.minute = parts.minute;
    t.second = parts.second;
    t.hundredths = parts.milliseconds / 10;
    t.month = parts.month;
    t.day = parts.day;
    // The station reader takes two-digit years as 1951-2050: later ones are written whole.
    t.year = static_cast<int>(DateTextYear(parts.fullYear));
    return t;
}

}  // namespace

StationTime StationTimeOf(double timeCode, int baseYear) {
    TDateTimeParts parts;
    TimeCodeToDateTime(parts, timeCode, baseYear);
    return StationTimeOfParts(parts);
}

StationTime StationTimeCache::Of(double timeCode, int baseYear) {
    std::uint32_t second = 0;
    std::int32_t milliseconds = 0;
    TimeCodeSecondAndMilliseconds(timeCode, second, milliseconds);
    const std::uint32_t day = second / 86400;
    if (!m_valid || day != m_day || baseYear != m_baseYear) {
        TDateTimeParts parts;
        WholeSecondsToDateTime(parts, second, baseYear);
        m_time = StationTimeOfParts(parts);
        m_valid = true;
        m_day = day;
        m_baseYear = baseYear;
    }
    // The time of day, as WholeSecondsToDateTime works it out. It is set in the copy only:
    // storing it in m_time and copying that at once would wait on the fresh stores.
    StationTime time = m_time;
    time.second = static_cast<int>(second % 60);
    time.minute = static_cast<int>(second / 60 % 60);
    time.hour = static_cast<int>(second / 3600 % 24);
    time.hundredths = milliseconds / 10;
    return time;
}

namespace {

void AppendReadingLineGeneral(std::string& out, StationLayout layout, double value1, double value2,
                              const StationTime& time, unsigned status) {
    const bool fixed = layout == StationLayout::FixedColumns;
    AppendInteger(out, static_cast<unsigned>(kTagReading), fixed ? 2 : 0, true);
    out += fixed ? " " : "   ";
    AppendFixed(out, value1, 3, fixed ? 10 : 0, !fixed);
    out += ' ';
    AppendFixed(out, value2, 3, fixed ? 10 : 0, !fixed);
    out += ' ';
    AppendTimeDate(out, time);
    out += ' ';
    AppendInteger(out, status, fixed ? 3 : 0, !fixed);
    out += "\r\n";
}

}  // namespace

void AppendReadingLine(std::string& out, StationLayout layout, double value1, double value2,
                       const StationTime& time, unsigned status) {
    // "%-2u %10.3lf %10.3lf " in fixed columns, else "%-u   %-.3lf %-.3lf ": three blanks
    // after the one-digit tag, since readers take the record text from the fourth character.
    // A dump decodes to millions of these lines, so the line is built in one piece.
    const bool fixed = layout == StationLayout::FixedColumns;
    char line[192];  // two 23-character values and seven eleven-character fields at most
    char* p = line;
    static_assert(kTagReading == 0, "the tag is written as one digit");
    *p++ = '0';
    *p++ = ' ';
    *p++ = ' ';
    if (!fixed) *p++ = ' ';
    p = WriteFixed(p, value1, 3, fixed ? 10 : 0, !fixed);
    if (p) {
        *p++ = ' ';
        p = WriteFixed(p, value2, 3, fixed ? 10 : 0, !fixed);
    }
    if (!p) {
        AppendReadingLineGeneral(out, layout, value1, value2, time, status);
        return;
    }
    *p++ = ' ';
    p = WriteTimeDate(p, time);
    *p++ = ' ';
    p = WriteInteger(p, status, fixed ? 3 : 0, !fixed);
    *p++ = '\r';
    *p++ = '\n';
    out.append(line, static_cast<size_t>(p - line));
}

void AppendReadingLineThousandths(std::string& out, StationLayout layout, std::int32_t value1,
                                  std::int32_t value2, const StationTime& time, unsigned status) {
    // AppendReadingLine's text for value / 1000.0: the quotient of whole thousandths is
    // printed as exactly the integer's digits, so no double is needed.
    const bool fixed = layout == StationLayout::FixedColumns;
    char line[192];  // two 12-character values, the time, a status, and room for whole blocks
    char* p = line;
    *p++ = '0';
    *p++ = ' ';
    *p++ = ' ';
    if (!fixed) *p++ = ' ';
    const std::int64_t values[2] = {value1, value2};
    for (std::int64_t v : values) {
        const std::uint64_t size = static_cast<std::uint64_t>(v < 0 ? -v : v);
        p = WriteThousandthsField(p, size, v < 0, fixed ? 10 : 0, !fixed);
        *p++ = ' ';
    }
    p = WriteTimeDate(p, time);
    *p++ = ' ';
    p = WriteInteger(p, status, fixed ? 3 : 0, !fixed);
    *p++ = '\r';
    *p++ = '\n';
    out.append(line, static_cast<size_t>(p - line));
}

void AppendReadingTextLine(std::string& out, std::string_view value1, std::string_view value2,
                           const StationTime& time, unsigned status) {
    // "%-2u %10.*s %10.*s " then the time and " %3u\r\n", built in one piece: a save
    // writes a million of these lines.
    char line[256];  // the longest: two 24-character values and seven ten-digit fields
    if (value1.size() > 24 || value2.size() > 24) {
        out += "0  ";
        AppendPadded(out, value1.data(), value1.size(), 10, false);
        out += ' ';
        AppendPadded(out, value2.data(), value2.size(), 10, false);
        out += ' ';
        AppendTimeDate(out, time);
        out += ' ';
        AppendInteger(out, status, 3);
        out += "\r\n";
        return;
    }
    char* p = line;
    *p++ = '0';
    *p++ = ' ';
    *p++ = ' ';
    for (std::string_view value : {value1, value2}) {
        p = WritePadded(p, value.data(), value.size(), 10, false);
        *p++ = ' ';
    }
    p = WriteTimeDate(p, time);
    *p++ = ' ';
    p = WriteInteger(p, status, 3);
    *p++ = '\r';
    *p++ = '\n';
    out.append(line, static_cast<std::size_t>(p - line));
}

std::string FixedColumnValue(double value) {
    std::string text;
    AppendFixed(text, value, 3, 10);
    return text;
}

std::string_view FixedColumnThousandths(double thousandths, FixedColumnText& text) {
    char digits[32];
    if (const char* end = WriteThousandthsQuotient(digits, thousandths)) {
        const char* padded = WritePadded(text.digits.data(), digits,
                                         static_cast<std::size_t>(end - digits), 10, false);
        return {text.digits.data(), static_cast<std::size_t>(padded - text.digits.data())};
    }
    text.general = FixedColumnValue(thousandths / 1000.0);
    return text.general;
}

namespace {

void AppendMarkLineGeneral(std::string& out, StationLayout layout, const StationMark& mark,
                           const StationTime& time, int decimals) {
    const bool fixed = layout == StationLayout::FixedColumns;
    AppendInteger(out, mark.tag, fixed ? 2 : 0, true);
    out += fixed ? " " : "   ";
    AppendFixed(out, mark.x, decimals, fixed ? 12 : 0, !fixed);
    out += ' ';
    AppendFixed(out, mark.y, decimals, fixed ? 12 : 0, !fixed);
    out += ' ';
    AppendTimeDate(out, time);
    // " %10ld %11ld %11ld %3u" in fixed columns, else " %-ld %-ld %-ld %-u".
    out += ' ';
    AppendInteger(out, mark.counter, fixed ? 10 : 0, !fixed);
    out += ' ';
    AppendInteger(out, mark.line, fixed ? 11 : 0, !fixed);
    out += ' ';
    AppendInteger(out, mark.mark, fixed ? 11 : 0, !fixed);
    out += ' ';
    AppendInteger(out, mark.flag, fixed ? 3 : 0, !fixed);
    if (mark.tag == kTagDiscontinuity) {
        out += ' ';
        AppendInteger(out, mark.discontinuity, fixed ? 10 : 0, !fixed);
    }
    out += "\r\n";
}

}  // namespace

void AppendMarkLine(std::string& out, StationLayout layout, const StationMark& mark,
                    const StationTime& time, int decimals) {
    const bool fixed = layout == StationLayout::FixedColumns;
    // "%-2u %12.*lf %12.*lf " in fixed columns, else "%-u   %-.*lf %-.*lf ", then the time,
    // " %10ld %11ld %11ld %3u" in fixed columns, else " %-ld %-ld %-ld %-u", and for a
    // discontinuity " %10ld" (" %-ld").
    char line[320];  // the longest fields, with room to spare for WriteBlanks
    char* p = WriteInteger(line, mark.tag, fixed ? 2 : 0, true);
    *p++ = ' ';
    if (!fixed) {
        *p++ = ' ';
        *p++ = ' ';
    }
    p = WriteFixed(p, mark.x, decimals, fixed ? 12 : 0, !fixed);
    if (p) {
        *p++ = ' ';
        p = WriteFixed(p, mark.y, decimals, fixed ? 12 : 0, !fixed);
    }
    if (!p) {
        AppendMarkLineGeneral(out, layout, mark, time, decimals);
        return;
    }
    *p++ = ' ';
    p = WriteTimeDate(p, time);
    const long counts[4] = {mark.counter, mark.line, mark.mark, mark.discontinuity};
    static constexpr int kWidths[4] = {10, 11, 11, 10};
    for (int i = 0; i < 3; ++i) {
        *p++ = ' ';
        p = WriteInteger(p, counts[i], fixed ? kWidths[i] : 0, !fixed);
    }
    *p++ = ' ';
    p = WriteInteger(p, mark.flag, fixed ? 3 : 0, !fixed);
    if (mark.tag == kTagDiscontinuity) {
        *p++ = ' ';
        p = WriteInteger(p, counts[3], fixed ? kWidths[3] : 0, !fixed);
    }
    *p++ = '\r';
    *p++ = '\n';
    out.append(line, static_cast<size_t>(p - line));
}

void AppendPauseLine(std::string& out, StationLayout layout, unsigned tag, const StationTime& time,
                     bool leadingBlank) {
    if (layout == StationLayout::FixedColumns)
        Appendf(out, "%-2u ", tag);
    else
        Appendf(out, leadingBlank ? " %-u " : "%-u ", tag);
    AppendTimeDate(out, time);
    out += "\r\n";
}

void AppendTextLine(std::string& out, StationLayout layout, unsigned tag, std::string_view text,
                    const StationTime& time, const StationSerialFields* serial) {
    Appendf(out, layout == StationLayout::FixedColumns ? "%-2u " : "%-u ", tag);
    out.append(text);
    out += ' ';
    AppendTimeDate(out, time);
    if (serial) Appendf(out, "% 4d% 1d", serial->word, serial->channel);
    out += "\r\n";
}

void AppendSerialTextLine(std::string& out, std::string_view record) {
    Appendf(out, "%-2u ", static_cast<unsigned>(kTagSerialText));
    out.append(record);
    out += "\r\n";
}

void AppendTrsvLine(std::string& out, unsigned tag, const double values[4],
                    const StationTime& time) {
    Appendf(out, "%-2u  TRSV %10.3lf %10.3lf %10.3lf %10.3lf ", tag, values[0], values[1],
            values[2], values[3]);
    Appendf(out, "%.2d:%.2d:%.2d.%.2d %.2d/%.2d/%.2d\r\n", time.hour, time.minute, time.second,
            time.hundredths, time.month, time.day, time.year);
}

void AppendQlxLine(std::string& out, std::span<const double> values, std::span<const bool> flagged,
                   const StationTime& time) {
    Appendf(out, "30 %d", static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
        if (i < flagged.size() && flagged[i]) {
            out += ' ';
            out += kFlaggedValueText;
            out += " 0 ";
        } else {
            Appendf(out, " %.3lf 0 ", values[i]);
        }
    }
    out += ' ';
    AppendTimeDate(out, time);
    out += "\r\n";
}

void AppendReceiverReadingLine(std::string& out, std::span<const double> values,
                               std::span<const int> flagged, const StationTime& time) {
    Appendf(out, "%-2u %d", kTagQlx, static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
        if (i < flagged.size() && flagged[i]) {
            out += " \"\" 0";
        } else {
            out += ' ';
            AppendFixed(out, values[i], 3, 10);
            out += " 0";
        }
    }
    out += ' ';
    AppendTimeDate(out, time);
    out += "\r\n";
}

void AppendSurveyHeaderLine(std::string& out, int surveyType, int geographic,
                            const double* sampleInterval) {
    Appendf(out, "%-2u %d %d", kTagSurveyHeader, surveyType, geographic);
    if (sampleInterval)
        Appendf(out, " %lg\r\n", *sampleInterval);
    else
        out += "\r\n";
}

void AppendAurixLine(std::string& out, int method) { Appendf(out, "AURIX METHOD %d\r\n", method); }

}  // namespace tarvex
