#include "instruments/station/station_line_parser.h"

#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "model/time/time_code.h"
#include "model/time/time_date_parse.h"
#include "platform/token_numbers.h"

namespace tarvex {
namespace {

// Lines are at most 280 characters, so no token of one is longer.
constexpr int kTokenSize = 288;
// A reading line whose time sits this far into the record text has extra fields.
constexpr int kLongReadingColumn = 50;

// Printable ASCII is never a blank in any locale, and the standard white-space characters
// (blank, \t \n \v \f \r) are blanks in every one, so only the rest asks isspace: a line is
// mostly digits and blanks, and a library call per blank cost a tenth of the parse.
bool IsBlank(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u > ' ' && u < 0x7F) return false;
    if (u == ' ' || (u >= '\t' && u <= '\r')) return true;
    return std::isspace(u) != 0;
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Copies the index-th whitespace-separated token (0 = the first) into out.
bool Token(const char* text, int index, char (&out)[kTokenSize]) {
    const char* p = text;
    for (int i = 0;; ++i) {
        while (*p && IsBlank(*p)) ++p;
        if (!*p) return false;
        const char* start = p;
        while (*p && !IsBlank(*p)) ++p;
        if (i == index) {
            std::size_t n = static_cast<std::size_t>(p - start);
            if (n >= kTokenSize) n = kTokenSize - 1;
            std::memcpy(out, start, n);
            out[n] = '\0';
            return true;
        }
    }
}

struct Span {
    const char* text = nullptr;
    std::size_t length = 0;
};

// Every line of a survey is walked so, a byte at a time: a table says what each byte is, as
// IsBlank decides it, and only the bytes it cannot decide ask isspace.
enum ByteKind : unsigned char { kWordByte, kBlankByte, kEndByte, kAskByte };
constexpr std::array<ByteKind, 256> kByteKinds = [] {
    std::array<ByteKind, 256> kinds{};
    for (int u = 0; u < 256; ++u) {
        if (u == 0)
            kinds[u] = kEndByte;
        else if (u > ' ' && u < 0x7F)
            kinds[u] = kWordByte;
        else if (u == ' ' || (u >= '\t' && u <= '\r'))
            kinds[u] = kBlankByte;
        else
            kinds[u] = kAskByte;
    }
    return kinds;
}();
ByteKind KindOf(const char* p) { return kByteKinds[static_cast<unsigned char>(*p)]; }
bool AskedBlank(const char* p) { return std::isspace(static_cast<unsigned char>(*p)) != 0; }

// The first `count` whitespace-separated tokens in one walk over the line; false when the
// line has fewer.
bool SplitTokens(const char* line, Span* tokens, int count) {
    const char* p = line;
    for (int i = 0; i < count; ++i) {
        for (ByteKind k; (k = KindOf(p)) == kBlankByte || (k == kAskByte && AskedBlank(p));) ++p;
        if (!*p) return false;
        const char* start = p;
        for (ByteKind k; (k = KindOf(p)) == kWordByte || (k == kAskByte && !AskedBlank(p));) ++p;
        tokens[i] = {start, static_cast<std::size_t>(p - start)};
    }
    return true;
}

// atof of a token in place. Plain decimal numbers go through from_chars, which rounds as
// strtod does; what from_chars reads differently or not at all (a leading '+', "0x" hex,
// "inf"/"nan", out-of-range exponents, no digits) goes through atof so every token keeps
// the value it has always had.
double TokenValue(Span token) {
    const char* end = token.text + token.length;
    const char* p = token.text;
    if (p < end && *p == '-') ++p;
    const bool plain =
        p < end && (IsDigit(*p) || *p == '.') && !(p + 1 < end && (p[1] == 'x' || p[1] == 'X'));
    if (plain) {
        double value = 0;
        const std::from_chars_result r = std::from_chars(token.text, end, value);
        if (r.ec == std::errc()) return value;
    }
    return std::atof(token.text);
}

// Text of printable ASCII only: what the instrument writes in a value field.
bool PrintableText(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) >= 0x7F)
            return false;
    return true;
}

bool Refused(std::string* fault, const char* reason) {
    if (fault) *fault = reason;
    return false;
}

// A whole token read as a number by from_chars, where the C library's conversion of the same
// token (scanf, strtod) would read all of it to the same value: false for anything else (a
// sign '+', "inf" or "nan", trailing characters, a value out of range), which is then left to
// that conversion itself.
template <class Number>
bool WholeToken(Span token, Number& out) {
    const char* end = token.text + token.length;
    // Digits, or a point, after an optional minus: no "inf" or "nan" and no plus sign.
    const char* first = token.text;
    if (first < end && *first == '-') ++first;
    if (first == end || !(IsDigit(*first) || *first == '.')) return false;
    const std::from_chars_result r = std::from_chars(token.text, end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// Nearly every value is a plain number, read whole to a finite value: then the one reading
// gives what ValueReadsWhole accepts and TakeValue keeps (no quote can be in it), and the
// token is read once instead of twice.
bool PlainValue(Span token, double& value) {
    return WholeToken(token, value) && std::isfinite(value);
}

void TakeValue(Span token, StationReading& out, int k) {
    out.value[k] = TokenValue(token);
    out.quoted[k] = std::memchr(token.text, '"', token.length) != nullptr;
    out.twoQuotes[k] = token.length >= 2 && token.text[0] == '"' && token.text[1] == '"';
}

thread_local bool t_outsideBase = false;
thread_local std::string t_outsideBaseDate;

// False, with the date noted, for a year the document's codes cannot hold.
bool HeldFromBase(int month, int day, int year, int baseYear) {
    if (baseYear == kAnyStationBaseYear) return true;
    const int n = FullBaseYear(year) - FullBaseYear(baseYear);
    if (n >= 0 && n < kStationYearsFromBase) return true;
    char date[32];
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", month, day, year);
    t_outsideBase = true;
    t_outsideBaseDate = date;
    return false;
}

bool SpanTime(Span time, Span date, int baseYear, double* timeCode, std::string* fault) {
    int hour, minute, second, hundredths, month, day, year;
    if (!ParseTimeDateSpan(time.text, time.length, date.text, date.length, hour, minute, second,
                           hundredths, month, day, year, fault) ||
        !HeldFromBase(month, day, year, baseYear))
        return false;
    *timeCode = TimeCodeFromFields(hour, minute, second, hundredths, month, day, year, baseYear);
    return true;
}

}  // namespace

bool ReadStationTag(const char* line, int* tag) {
    // The first token as sscanf's "%d" finds it (leading blanks, a sign, digits), but a
    // number an int cannot hold is no tag: it is refused, never wrapped.
    const char* p = line;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\v' || *p == '\f') ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (!IsDigit(*p)) return false;
    long long value = 0;
    for (; IsDigit(*p); ++p) {
        value = value * 10 + (*p - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return false;
    *tag = static_cast<int>(value);
    return true;
}

bool StationTagOutOfRange(const char* line) {
    int tag = 0;
    const char* p = line;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '-' || *p == '+') ++p;
    return IsDigit(*p) && !ReadStationTag(line, &tag);
}

const char* StationRecordText(const char* line) {
    if (!line[0]) return line;
    if (!line[1]) return line + 1;
    return line + (line[2] ? 3 : 2);
}

bool TakeStationDateOutsideBase(std::string& date) {
    if (!t_outsideBase) return false;
    t_outsideBase = false;
    date = t_outsideBaseDate;
    return true;
}

bool ParseStationTime(char* timeText, char* dateText, int baseYear, double* timeCode,
                      std::string* fault) {
    int hour, minute, second, hundredths, month, day, year;
    if (!ParseTimeDateText(timeText, dateText, hour, minute, second, hundredths, month, day, year,
                           fault) ||
        !HeldFromBase(month, day, year, baseYear))
        return false;
    *timeCode = TimeCodeFromFields(hour, minute, second, hundredths, month, day, year, baseYear);
    return true;
}

bool ParseReadingLine(const char* line, int baseYear, StationReading& out, std::string* fault) {
    out = StationReading();
    const char* record = StationRecordText(line);
    const char* colon = std::strrchr(record, ':');
    const bool longLine = colon && colon - record >= kLongReadingColumn;
    // Tokens after the tag: values, then time and date (or date sixth, time seventh).
    Span tokens[8];
    if (!SplitTokens(line, tokens, longLine ? 8 : 5)) return Refused(fault, "it is cut short");
    const Span time = longLine ? tokens[7] : tokens[3];
    const Span date = longLine ? tokens[6] : tokens[4];
    if (!SpanTime(time, date, baseYear, &out.time, fault)) return false;
    double plain[2];
    if (PlainValue(tokens[1], plain[0]) && PlainValue(tokens[2], plain[1])) {
        out.value[0] = plain[0];
        out.value[1] = plain[1];
        return true;
    }
    for (int k = 0; k < 2; ++k) {
        const Span token = tokens[k + 1];
        if (std::memchr(token.text, '"', token.length)) {
            TakeValue(token, out, k);
            continue;
        }
        const std::string_view text(token.text, token.length);
        if (const std::optional<double> value = FileNumber(text)) {
            out.value[k] = *value;
            continue;
        }
        // Bytes no instrument writes are damage to the record; a value of text is a value
        // that is not a number, flagged in the reading.
        if (!PrintableText(text)) return Refused(fault, "its values cannot be read");
        out.notNumber[k] = true;
        if (out.notNumberReason.empty())
            out.notNumberReason = NotNumberReason(k == 0 ? "value 1" : "value 2", text);
    }
    return true;
}

namespace {

// The mark record's fields from its tokens, when every one is a plain number or a time and
// date short enough for scanf's field width: the values scanf gives, without its cost.
bool SplitMarkRecord(const char* recordText, int baseYear, StationMarkRecord& out, bool& read,
                     std::string* fault) {
    Span tokens[8];
    if (!SplitTokens(recordText, tokens, 8) || tokens[2].length >= kTokenSize ||
        tokens[3].length >= kTokenSize)
        return false;
    StationMarkRecord fields;
    if (!WholeToken(tokens[0], fields.x) || !WholeToken(tokens[1], fields.y) ||
        !WholeToken(tokens[4], fields.counter) || !WholeToken(tokens[5], fields.line) ||
        !WholeToken(tokens[6], fields.mark) || !WholeToken(tokens[7], fields.flag))
        return false;
    read = SpanTime(tokens[2], tokens[3], baseYear, &fields.time, fault);
    const double time = out.time;
    out = fields;
    if (!read) out.time = time;  // as scanf's path leaves it
    return true;
}

}  // namespace

bool ParseMarkRecord(const char* recordText, int baseYear, StationMarkRecord& out,
                     std::string* fault) {
    // Every mark of a survey passes here: plain records go by from_chars, and only what scanf
    // alone reads the same way (a '+' sign, text after a number) goes to scanf.
    bool read = false;
    if (SplitMarkRecord(recordText, baseYear, out, read, fault)) return read;
    // The rest (a '+' sign, a field that is not a number): every field must still read whole.
    Span tokens[8];
    if (!SplitTokens(recordText, tokens, 8) || tokens[2].length >= kTokenSize ||
        tokens[3].length >= kTokenSize)
        return Refused(fault, "its fields cannot be read");
    const auto text = [&](int i) { return std::string_view(tokens[i].text, tokens[i].length); };
    const std::optional<double> x = FileNumber(text(0)), y = FileNumber(text(1));
    static const char* const kWholeNames[] = {"reading count", "line", "mark", "flag"};
    std::optional<long> whole[4];
    for (int i = 0; i < 4; ++i) whole[i] = FileLong(text(4 + i));
    std::string why;
    if (!x)
        why = NotNumberReason("X", text(0));
    else if (!y)
        why = NotNumberReason("Y", text(1));
    for (int i = 0; i < 4 && why.empty(); ++i)
        if (!whole[i]) why = NotNumberReason(kWholeNames[i], text(4 + i));
    if (!why.empty()) {
        if (fault) *fault = why;
        return false;
    }
    out.x = *x;
    out.y = *y;
    out.counter = *whole[0];
    out.line = *whole[1];
    out.mark = *whole[2];
    if (*whole[3] < INT_MIN || *whole[3] > INT_MAX)
        return Refused(fault, "its flag is out of range");
    out.flag = static_cast<int>(*whole[3]);
    char time[kTokenSize], date[kTokenSize];
    std::memcpy(time, tokens[2].text, tokens[2].length);
    time[tokens[2].length] = '\0';
    std::memcpy(date, tokens[3].text, tokens[3].length);
    date[tokens[3].length] = '\0';
    return ParseStationTime(time, date, baseYear, &out.time, fault);
}

bool ParsePauseLine(const char* line, int baseYear, double* timeCode, std::string* fault) {
    char time[kTokenSize], date[kTokenSize];
    if (std::sscanf(line, "%*d%287s %287s", time, date) != 2)
        return Refused(fault, "it is cut short");
    return ParseStationTime(time, date, baseYear, timeCode, fault);
}

int StationTimeOffset(const char* recordText) {
    const char* colon = std::strrchr(recordText, ':');
    if (!colon || colon - recordText < 5) return -1;
    return static_cast<int>(colon - recordText) - 5;
}

bool ParseTextRecord(const char* recordText, int baseYear, StationTextRecord& out,
                     std::string* fault) {
    const int at = StationTimeOffset(recordText);
    if (at < 0) return Refused(fault, "it has no time");
    char time[kTokenSize], date[kTokenSize];
    if (std::sscanf(recordText + at, "%287s %287s", time, date) != 2)
        return Refused(fault, "it is cut short");
    out.timeDateTooLong = std::strlen(time) > 50 || std::strlen(date) > 50;
    // The time is the end of its field: a colon earlier in the same field ("1:00:00:02.50")
    // is a damaged time, never text followed by a time.
    const char* field = recordText + at;
    while (field > recordText && !IsBlank(field[-1])) --field;
    if (std::memchr(field, ':', static_cast<std::size_t>(recordText + at - field))) {
        if (fault) {
            char whole[kTokenSize];
            std::sscanf(field, "%287s", whole);
            *fault = std::string("its time ") + whole + " cannot be read";
        }
        return false;
    }
    out.text.assign(recordText, at > 0 ? static_cast<std::size_t>(at - 1) : 0);
    return ParseStationTime(time, date, baseYear, &out.time, fault);
}

bool IsTrsvNote(const char* recordText) {
    char first[kTokenSize];
    return Token(recordText, 0, first) && std::strcmp(first, "TRSV") == 0;
}

int ParseTrsvNote(const char* recordText, int baseYear, double geometry[4], double* timeCode,
                  std::string* fault) {
    Span tokens[7];
    if (!SplitTokens(recordText, tokens, 7) || tokens[5].length >= kTokenSize ||
        tokens[6].length >= kTokenSize)
        return -1;
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> value =
            FileNumber(std::string_view(tokens[i + 1].text, tokens[i + 1].length));
        if (!value) return -1;
        geometry[i] = *value;
    }
    char time[kTokenSize], date[kTokenSize];
    std::memcpy(time, tokens[5].text, tokens[5].length);
    time[tokens[5].length] = '\0';
    std::memcpy(date, tokens[6].text, tokens[6].length);
    date[tokens[6].length] = '\0';
    return ParseStationTime(time, date, baseYear, timeCode, fault) ? 1 : 0;
}

bool ParseQlxRecord(const char* recordText, StationQlxRecord& out, std::string* fault) {
    char first[kTokenSize];
    const std::optional<int> n = Token(recordText, 0, first) ? FileInteger(first) : std::nullopt;
    if (!n) return Refused(fault, "its value count cannot be read");
    if (*n > kMaxStationValues) return Refused(fault, "its value count is beyond the channels");
    if (*n < 1) return Refused(fault, "it holds no values");
    const char* p = recordText;
    while (*p && IsBlank(*p)) ++p;
    while (*p && !IsBlank(*p)) ++p;
    for (int i = 0; i < *n; ++i) {
        while (*p && IsBlank(*p)) ++p;
        if (!*p) return Refused(fault, "it is cut short");
        const char* token = p;
        while (*p && !IsBlank(*p)) ++p;
        const std::string_view text(token, static_cast<std::size_t>(p - token));
        out.flagged[i] = text.starts_with("\"\"");
        const std::optional<double> value = out.flagged[i] ? 0.0 : FileNumber(text);
        out.values[i] = value.value_or(0.0);
        if (!value) {
            // A value that is not a number is a flagged value.
            out.flagged[i] = true;
            if (out.notNumberReason.empty())
                out.notNumberReason = NotNumberReason("value " + std::to_string(i + 1), text);
        }
        // The flag token after each value carries nothing the reader keeps.
        while (*p && IsBlank(*p)) ++p;
        while (*p && !IsBlank(*p)) ++p;
    }
    out.count = *n;
    return true;
}

bool ParseSurveyHeader(const char* recordText, StationSurveyHeader& out) {
    out = StationSurveyHeader();
    // The type, then the coordinate flag and the sample interval when written: each one
    // written must read whole.
    Span tokens[3];
    int count = 0;
    while (count < 3 && SplitTokens(recordText, tokens, count + 1)) ++count;
    const auto text = [&](int i) { return std::string_view(tokens[i].text, tokens[i].length); };
    const std::optional<int> type = count > 0 ? FileInteger(text(0)) : std::nullopt;
    const std::optional<int> geographic = count > 1 ? FileInteger(text(1)) : 0;
    const std::optional<double> interval = count > 2 ? FileNumber(text(2)) : 1.0;
    if (!type || !geographic || !interval) return false;
    out.type = *type;
    out.geographic = *geographic;
    out.sampleInterval = *interval;
    return true;
}

bool ParseAurixLine(const char* line, int* method) {
    char first[kTokenSize];
    if (!Token(line, 0, first) || std::strcmp(first, "AURIX") != 0) return false;
    char third[kTokenSize];
    const std::optional<int> number = Token(line, 2, third) ? FileInteger(third) : std::nullopt;
    *method = number.value_or(0);
    return true;
}

}  // namespace tarvex
