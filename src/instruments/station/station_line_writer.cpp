#include "instruments/station/station_line_writer.h"

#include <cstdarg>
#include <cstdio>

#include "model/time/time_code.h"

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

// " hh:mm:ss.cc mm/dd/yy" without the leading blank.
void AppendTimeDate(std::string& out, const StationTime& t) {
    Appendf(out, "%.2d:%.2d:%.2d.%.2d %.2d/%.2d/%2.2d", t.hour, t.minute, t.second, t.hundredths,
            t.month, t.day, t.year);
}

}  // namespace

StationTime StationTimeOf(double timeCode, int baseYear) {
    TDateTimeParts parts;
    TimeCodeToDateTime(parts, timeCode, baseYear);
    StationTime t;
    t.hour = parts.hour;
    t.minute = parts.minute;
    t.second = parts.second;
    t.hundredths = parts.milliseconds / 10;
    t.month = parts.month;
    t.day = parts.day;
    t.year = parts.year;
    return t;
}

void AppendReadingLine(std::string& out, StationLayout layout, double value1, double value2,
                       const StationTime& time, unsigned status) {
    if (layout == StationLayout::FixedColumns) {
        Appendf(out, "%-2u %10.3lf %10.3lf ", kTagReading, value1, value2);
        AppendTimeDate(out, time);
        Appendf(out, " %3u\r\n", status);
    } else {
        // Three blanks after the one-digit tag: readers take the record text from the
        // fourth character on.
        Appendf(out, "%-u   %-.3lf %-.3lf ", kTagReading, value1, value2);
        AppendTimeDate(out, time);
        Appendf(out, " %-u\r\n", status);
    }
}

void AppendReadingTextLine(std::string& out, std::string_view value1, std::string_view value2,
                           const StationTime& time, unsigned status) {
    Appendf(out, "%-2u %10.*s %10.*s ", kTagReading, static_cast<int>(value1.size()),
            value1.data(), static_cast<int>(value2.size()), value2.data());
    AppendTimeDate(out, time);
    Appendf(out, " %3u\r\n", status);
}

std::string FixedColumnValue(double value) {
    std::string text;
    Appendf(text, "%10.3lf", value);
    return text;
}

void AppendMarkLine(std::string& out, StationLayout layout, const StationMark& mark,
                    const StationTime& time, int decimals) {
    const bool fixed = layout == StationLayout::FixedColumns;
    if (fixed)
        Appendf(out, "%-2u %12.*lf %12.*lf ", mark.tag, decimals, mark.x, decimals, mark.y);
    else
        Appendf(out, "%-u   %-.*lf %-.*lf ", mark.tag, decimals, mark.x, decimals, mark.y);
    AppendTimeDate(out, time);
    if (fixed)
        Appendf(out, " %10ld %11ld %11ld %3u", mark.counter, mark.line, mark.mark, mark.flag);
    else
        Appendf(out, " %-ld %-ld %-ld %-u", mark.counter, mark.line, mark.mark, mark.flag);
    if (mark.tag == kTagDiscontinuity) Appendf(out, fixed ? " %10ld" : " %-ld", mark.discontinuity);
    out += "\r\n";
}

void AppendPauseLine(std::string& out, StationLayout layout, unsigned tag,
                     const StationTime& time, bool leadingBlank) {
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

void AppendTrsvLine(std::string& out, unsigned tag, const double values[4],
                    const StationTime& time) {
    Appendf(out, "%-2u  TRSV %10.3lf %10.3lf %10.3lf %10.3lf ", tag, values[0], values[1],
            values[2], values[3]);
    Appendf(out, "%.2d:%.2d:%.2d.%.2d %.2d/%.2d/%.2d\r\n", time.hour, time.minute, time.second,
            time.hundredths, time.month, time.day, time.year);
}

void AppendQlxLine(std::string& out, std::span<const double> values, const StationTime& time) {
    Appendf(out, "30 %d", static_cast<int>(values.size()));
    for (double v : values) Appendf(out, " %.3lf 0 ", v);
    out += ' ';
    AppendTimeDate(out, time);
    out += "\r\n";
}

void AppendReceiverReadingLine(std::string& out, std::span<const double> values,
                               std::span<const int> flagged, const StationTime& time) {
    Appendf(out, "%-2u %d", kTagQlx, static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
        if (i < flagged.size() && flagged[i])
            out += " \"\" 0";
        else
            Appendf(out, " %10.3lf 0", values[i]);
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

void AppendAurixLine(std::string& out, int method) {
    Appendf(out, "AURIX METHOD %d\r\n", method);
}

}  // namespace tarvex
