// The parsers of the logger's text records.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <optional>

#include "import/excess3/excess3_record.h"
#include "import/stamp_walk_back.h"
#include "instruments/quenda/quenda_record_parsers.h"
#include "platform/token_numbers.h"

namespace tarvex {
namespace {

constexpr std::size_t npos = std::string::npos;

// The cast matters because std::isdigit is undefined for negative values, which a plain char above
// 0x7F may have.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The stamp found by stepping back from the last "/" and the last ":".
bool WalkBackStamp(const std::string& record, QuendaValues& out) {
    out.datePos = WalkBackToStampField(record, '/');
    out.timePos = WalkBackToStampField(record, ':');
    return out.datePos != npos && out.timePos != npos;
}

// The stamp `back` characters before the first "/" at or after `from`, and before the
// first ":" after that "/".
bool StampBeforeFirst(const std::string& record, std::size_t from, std::size_t back,
                      QuendaValues& out) {
    const std::size_t slash = record.find('/', from);
    if (slash == npos || slash < back) return false;
    const std::size_t colon = record.find(':', slash);
    if (colon == npos || colon < back) return false;
    out.datePos = slash - back;
    out.timePos = colon - back;
    return true;
}

// The stamp five characters before the last "/" and the last ":". The logger's date has a
// two-digit year ("mm/dd/yy"): a date that is the end of a longer number ("2019/03/08",
// as GPS converters write it) is no stamp of the logger.
bool StampBeforeLast(const std::string& record, QuendaValues& out) {
    // The last separator of "mm/dd/yy" and of "hh:mm:ss" is the sixth character of its text, hence
    // the step of five. In "1.5,2.5,03/08/19,10:20:30" the last slash is at 13 and the last colon
    // at 22, so the date starts at 8 and the time at 17.
    const std::size_t slash = record.rfind('/');
    const std::size_t colon = record.rfind(':');
    if (slash == npos || colon == npos || slash < 5 || colon < 5) return false;
    // In "2019/03/08" the last slash is at 7: position 1 holds a digit and position 4 a slash, so
    // the date would begin inside the year and is refused.
    if (slash > 5 && IsDigit(record[slash - 6]) && record[slash - 3] == '/') return false;
    out.datePos = slash - 5;
    out.timePos = colon - 5;
    return true;
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

bool CanStartNumber(char c) { return IsDigit(c) || c == '.' || c == '-' || c == '+'; }

std::string_view Trimmed(std::string_view field) {
    const std::size_t first = field.find_first_not_of(" \t");
    if (first == npos) return {};
    return field.substr(first, field.find_last_not_of(" \t") - first + 1);
}

// A value's field without the tag the logger may write before its number ("V1.5", "X=2"):
// the characters that cannot start a number.
std::string_view Untagged(std::string_view field) {
    // The number starts at the first character that could begin one, so a digit inside a tag ends
    // the tag: "X1=2" leaves "1=2". A field with no such character leaves an empty text.
    std::size_t p = 0;
    while (p < field.size() && !CanStartNumber(field[p])) ++p;
    return field.substr(p);
}

// Comma-separated values up to the date, one per field: a field that is not a number is a
// flagged value in its place. A blank field closing the values before the date is no value.
int CommaValues(const std::string& record, QuendaValues& out) {
    // The stamp comes first because its date position bounds the values.
    // "1.5,2.5,03/08/19,10:20:30" gives 1.5 and 2.5. Every refusal happens before the first value
    // is added, so a caller may try another reading of the record afterwards without stray flags.
    if (!StampBeforeLast(record, out)) return 0;
    const std::size_t end = out.datePos;
    const std::size_t first = record.find(',');
    if (first == npos || first >= end) return 0;
    out.count = 0;
    const std::string_view text(record);
    // The first field must hold a number or the record is not of this form; later fields that hold
    // none are only flagged, so the values after them keep their places.
    if (!FileNumber(Untagged(text.substr(0, first)))) return 0;
    out.AddField(text.substr(0, first), true);
    std::size_t start = first + 1;
    while (start < end && out.count < kQuendaMaxValues) {
        std::size_t comma = record.find(',', start);
        // A field is cut at the date even when its comma lies beyond it or there is none.
        const std::size_t stop = comma == npos || comma > end ? end : comma;
        const std::string_view field = text.substr(start, stop - start);
        // The blank between the last comma and the date is dropped, but an empty field between two
        // commas stays as a flagged value.
        if (!(stop == end && field.find_first_not_of(" \t") == npos)) out.AddField(field, true);
        if (stop == end) break;
        start = stop + 1;
    }
    return 1;
}

// The values of the blank-separated words in [p, end): a word whose number starts after its
// tag ("X=2.5") is one value, a flagged one when the rest of it is no number ("12abc"); a
// word of text ("$MAG") holds none.
void WordValues(const std::string& record, std::size_t p, std::size_t end, QuendaValues& out) {
    // Commas separate words as blanks do. "X=2.5 12abc $MAG" gives 2.5 and one flagged value;
    // unlike in the comma form, text adds no place, so a missing word shifts the values after it.
    const std::string_view text(record);
    while (p < end && out.count < kQuendaMaxValues) {
        p = record.find_first_not_of(" \t,", p);
        if (p == npos || p >= end) break;
        std::size_t q = record.find_first_of(" \t,", p);
        if (q == npos || q > end) q = end;
        const std::string_view number = Untagged(text.substr(p, q - p));
        if (StartsNumber(number)) out.AddField(number);
        p = q;
    }
}

int NumbersBefore(const std::string& record, std::size_t end, QuendaValues& out) {
    out.count = 0;
    WordValues(record, 0, end, out);
    return out.count > 0 ? 1 : 0;
}

}  // namespace

bool QuendaValues::AddField(std::string_view field, bool tagged) {
    if (const std::optional<double> number = FileNumber(tagged ? Untagged(field) : field))
        return Add(*number);
    // Room is checked before flagging, so `notNumbers` never names a value that was not stored.
    // The index pushed is the place the 0 is about to take, while the reason counts values from 1.
    if (count >= kQuendaMaxValues) return false;
    if (notNumbers.empty())
        notNumberReason = NotNumberReason("value " + std::to_string(count + 1), Trimmed(field));
    notNumbers.push_back(count);
    return Add(0.0);
}

// The parsers reset `count` themselves but not the flags, the reason or the fault, so this has to
// run between records when one object is reused. The numbers in `values` stay; only those below
// `count` mean anything.
void QuendaValues::Clear() {
    count = 0;
    datePos = timePos = std::string::npos;
    dateText.clear();
    timeText.clear();
    notNumbers.clear();
    notNumberReason.clear();
    fault.clear();
}

// "A12345B200000 03/08/19 10:20:30" gives 0.12345 and 2. The stamp is searched from where the
// values stopped.
int ParseLetterSeparatedRecord(const std::string& record, QuendaValues& out) {
    if (record.size() < 2 || record[0] != 'A' || !IsDigit(record[1])) return 0;
    out.count = 0;
    std::size_t p = 1;
    char next = 'B';
    const std::string_view text(record);
    // Each value runs to the next capital letter or blank; one that is not a number is a
    // flagged value in its place.
    while (out.count < kQuendaMaxValues) {
        std::size_t stop = p;
        while (stop < record.size() && !std::isupper(static_cast<unsigned char>(record[stop])) &&
               std::string_view(" \t\r\n").find(record[stop]) == npos)
            ++stop;
        // A letter with nothing after it ends the values.
        if (stop == p) break;
        const bool number = FileNumber(text.substr(p, stop - p)).has_value();
        out.AddField(text.substr(p, stop - p));
        // The loop condition guarantees room, so the field was stored and count - 1 is its place.
        if (number) out.values[out.count - 1] /= 100000.0;
        p = stop;
        // The letters must follow without a gap: after the B value only a C continues, and
        // anything else ends the list.
        if (p >= record.size() || record[p] != next) break;
        ++p;
        ++next;
    }
    if (out.count == 0) return 0;
    return StampBeforeFirst(record, p, 2, out) ? 1 : 0;
}

int ParseCsvRecord(const std::string& record, std::size_t limit, QuendaValues& out) {
    if (record.find(',') == npos) return 0;
    if (StartsWith(record, " * Fish") || StartsWith(record, "$GP")) return 0;
    // The point at 7 and the comma at 11 mark the "$" records that ParseT460Record reads, so they
    // are left to it.
    if (record.size() > 11 && record[0] == '$' && record[7] == '.' && record[11] == ',') return 0;
    // Two non-digits after the "$" mean a sentence name; "$1" is not turned away here.
    if (record.size() > 2 && record[0] == '$' && !IsDigit(record[1]) && !IsDigit(record[2]))
        return 0;
    // Only the first `limit` bytes are tested for binary data, though the values are then read
    // from the whole record.
    const std::size_t n = std::min(limit, record.size());
    for (std::size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(record[i]) & 0x80) return 0;
    return CommaValues(record, out);
}

int ParseLineMarkerRecord(const std::string& record, QuendaValues& out) {
    std::size_t p = record.find_first_not_of(" \t");
    if (p == npos) return 0;
    double kind;
    if (record.compare(p, 5, "START") == 0) {
        kind = 0;
        p += 5;
    } else if (record.compare(p, 4, "STOP") == 0) {
        kind = 1;
        p += 4;
    } else {
        return 0;
    }
    p = record.find_first_not_of(" \t", p);
    if (p == npos || record.compare(p, 4, "LINE") != 0) return 0;
    p += 4;
    // The line number, then a second number when there is one, before the date.
    if (!StampBeforeFirst(record, p, 2, out)) return 0;
    // Words are cut at the date, so with the second number absent the date is not taken for it.
    const std::size_t datePos = out.datePos;
    const std::string_view text(record);
    std::vector<std::string_view> words;
    for (std::size_t at = p; at < datePos;) {
        at = record.find_first_not_of(" \t", at);
        if (at == npos || at >= datePos) break;
        std::size_t stop = record.find_first_of(" \t", at);
        if (stop == npos || stop > datePos) stop = datePos;
        words.push_back(text.substr(at, stop - at));
        at = stop;
    }
    const std::optional<int> line = words.empty() ? std::nullopt : FileInteger(words[0]);
    if (!line) {
        out.fault = NotNumberReason("line number", words.empty() ? std::string_view() : words[0]);
        return 0;
    }
    double second = 0;
    // Words after the second one are ignored.
    if (words.size() > 1) {
        const std::optional<double> number = FileNumber(words[1]);
        if (!number) {
            out.fault = NotNumberReason("line value", words[1]);
            return 0;
        }
        second = *number;
    }
    const int lineNumber = *line;
    out.count = 0;
    out.Add(kind);
    out.Add(lineNumber);
    out.Add(second);
    return 1;
}

// The record is hexadecimal digits, a check digit 24 characters from the end, then the stamp. The
// value layout is worked out from the length alone, so the record must keep its CR and LF: every
// offset is counted from the end.
int ParseHexRecord(const std::string& record, QuendaValues& out, QuendaHexLayout* layout) {
    const long length = static_cast<long>(record.size());
    // At 31 characters `n` is 6, which leaves only the six leading digits that are skipped and no
    // values.
    if (length < 31) return 0;
    long n = length - 25;
    const long checkAt = length - 24;
    unsigned sum = 0;
    auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Any character that is not a digit or a capital A to F refuses the record. The check digit
    // must equal the low four bits of the digit sum: a sum of 43 (0x2B) needs "B".
    for (long i = 0; i < checkAt; ++i) {
        const int v = hexValue(record[i]);
        if (v < 0) return 0;
        sum += static_cast<unsigned>(v);
    }
    const int check = hexValue(record[checkAt]);
    if (check < 0 || static_cast<int>(sum & 0xF) != check) return 0;

    QuendaHexLayout l;
    // The long form adds 141 values of four digits and 97 of two: 564 + 194 = 758 digits.
    if (n >= 758) {
        l.longForm = 1;
        n -= 758;
    }
    if (n > 476) {
        // Each extra block is 238 two-digit values, 476 digits. Lengths 477 to 952 make one block
        // and 953 makes two, so 1 to 476 digits remain for the six-digit part.
        l.extraBlocks = static_cast<int>((n - 477) / 476 + 1);
        n -= 476L * l.extraBlocks;
    }
    // The first six digits are not a value, hence the minus one: with 30 digits there are four
    // groups, at 6, 12, 18 and 24. Fewer than six digits give -1 and refuse the record.
    const long groups = n / 6 - 1;
    if (groups < 0 || 6 * (groups + 1) > checkAt) return 0;
    l.values24 = static_cast<int>(groups);

    auto group = [&](long at, int digits, double& v) {
        // A group that would reach the check digit is not read; the digits before it were all
        // validated above.
        if (at < 0 || at + digits > checkAt) return false;
        unsigned long x = 0;
        for (int k = 0; k < digits; ++k)
            x = x * 16 + static_cast<unsigned>(hexValue(record[at + k]));
        v = static_cast<double>(x);
        return true;
    };
    out.count = 0;
    double v;
    long at = 6;
    for (long g = 0; g < groups && out.count < kQuendaMaxValues; ++g, at += 6)
        if (group(at, 6, v)) out.Add(v);
    if (l.longForm) {
        // The four-digit values start right after the six-digit part, even when its length is no
        // multiple of six.
        at = n;
        for (int g = 0; g < 141 && out.count < kQuendaMaxValues; ++g, at += 4)
            if (group(at, 4, v)) out.Add(v);
    }
    // The two-digit values continue from wherever the previous part ended.
    const long bytes = 238L * l.extraBlocks + 97L * l.longForm;
    for (long g = 0; g < bytes && out.count < kQuendaMaxValues; ++g, at += 2)
        if (group(at, 2, v)) out.Add(v);
    out.datePos = static_cast<std::size_t>(length - 22);
    out.timePos = static_cast<std::size_t>(length - 13);
    if (layout) *layout = l;
    return 1;
}

int ParseNumbersBeforeDate(const std::string& record, QuendaValues& out) {
    if (!WalkBackStamp(record, out)) return 0;
    return NumbersBefore(record, out.datePos, out);
}

int ParseT460Record(const std::string& record, QuendaValues& out) {
    // A line recognised as Excess-3 that fails to decode is refused, not retried as a "$" record.
    if (IsExcess3Line(record)) {
        Excess3Record decoded;
        if (!ParseExcess3Line(record, decoded)) return 0;
        out.count = 0;
        for (double v : decoded.values)
            if (!out.Add(v)) break;
        return WalkBackStamp(record, out) && out.count > 0 ? 1 : 0;
    }
    if (record.size() > 7 && record[0] == '$' && record[7] == '.') {
        // The comma form is tried first; when it refuses, it has added no values, so the plain
        // number reading can follow.
        if (record.find(',') != npos && CommaValues(record, out)) return 1;
        return ParseNumbersBeforeDate(record, out);
    }
    return 0;
}

int ParseEm61Record(const std::string& record, QuendaValues& out) {
    std::size_t p = record.find('T');
    if (p == npos) p = record.find('t');
    if (p == npos) p = record.find('M');
    // Twelve characters are needed from the letter on: the letter, the mode byte and two fields of
    // five.
    if (p == npos || p + 12 > record.size()) return 0;
    // The mode picks one factor for each field. With mode 8, two fields of 100 become 1500 and 75;
    // a mode byte outside the table refuses the record.
    static constexpr struct {
        int mode;
        double a, b;
    } kScales[] = {
        {4, 15, 15},      {8, 15, 0.75},      {12, 0.75, 15},     {16, 0.75, 0.75},
        {20, 3.75, 3.75}, {24, 3.75, 0.1875}, {28, 0.1875, 3.75}, {32, 0.1875, 0.1875},
    };
    const int mode = static_cast<unsigned char>(record[p + 1]);
    const auto* scale = std::find_if(std::begin(kScales), std::end(kScales),
                                     [mode](const auto& s) { return s.mode == mode; });
    if (scale == std::end(kScales)) return 0;
    // Two fields of five characters, each starting a number; one that is not a whole number
    // is a flagged value.
    const std::string_view text(record);
    // Both fields are checked before either is added, so a refusal here leaves no flags.
    if (!StartsNumber(Trimmed(text.substr(p + 2, 5))) ||
        !StartsNumber(Trimmed(text.substr(p + 7, 5))))
        return 0;
    out.count = 0;
    out.AddField(text.substr(p + 2, 5));
    out.AddField(text.substr(p + 7, 5));
    out.values[0] *= scale->a;
    out.values[1] *= scale->b;
    return StampBeforeLast(record, out) ? 1 : 0;
}

// "MAG 12 3.5 4.5 03/08/19 10:20:30" gives 3.5 and 4.5. The second token must start before the
// date, and WordValues stops there.
int ParseAfterSecondToken(const std::string& record, QuendaValues& out) {
    if (!WalkBackStamp(record, out)) return 0;
    std::size_t p = record.find_first_not_of(" \t");
    if (p == npos) return 0;
    p = record.find_first_of(" \t", p);
    if (p == npos) return 0;
    p = record.find_first_not_of(" \t", p);
    if (p == npos || p >= out.datePos) return 0;
    p = record.find_first_of(" \t", p);  // past the second token
    if (p == npos) return 0;
    out.count = 0;
    WordValues(record, p, out.datePos, out);
    return out.count > 0 ? 1 : 0;
}

// "F1 10.5 12.0" before a stamp gives 10.5, 12 and 1.5. When a field is flagged, the third value
// is flagged with the same word, found as the first flagged index plus one; `notNumbers` must
// therefore be empty on entry.
int ParseTwoValueRecord(const std::string& record, QuendaValues& out) {
    // A token, then the two values: their words, each a value or a flagged one.
    std::vector<std::string_view> words;
    const std::string_view text(record);
    for (std::size_t at = 0; words.size() < 3;) {
        at = record.find_first_not_of(" \t\r\n", at);
        if (at == npos) break;
        std::size_t stop = record.find_first_of(" \t\r\n", at);
        if (stop == npos) stop = record.size();
        words.push_back(text.substr(at, stop - at));
        at = stop;
    }
    if (words.size() < 3 || !StartsNumber(words[1]) || !StartsNumber(words[2])) return 0;
    out.count = 0;
    out.AddField(words[1]);
    out.AddField(words[2]);
    // The difference of two values is a value only where both are.
    if (out.notNumbers.empty())
        out.Add(out.values[1] - out.values[0]);
    else
        out.AddField(words[out.notNumbers.front() + 1]);
    return WalkBackStamp(record, out) ? 1 : 0;
}

// Values are stored in key order 1, 2, 3 wherever the keys stand in the record, and blanks may
// separate a key from its number. One missing key refuses the record.
int ParseFishRecord(const std::string& record, QuendaValues& out) {
    if (!StartsWith(record, " * Fish")) return 0;
    out.count = 0;
    for (const char* key : {"1=", "2=", "3="}) {
        const std::size_t p = record.find(key);
        if (p == npos || p + 3 > record.size()) return 0;
        // The word after the key is the value.
        const std::size_t at = record.find_first_not_of(" \t", p + 2);
        if (at == npos) return 0;
        std::size_t stop = record.find_first_of(" \t\r\n", at);
        if (stop == npos) stop = record.size();
        const std::string_view word = std::string_view(record).substr(at, stop - at);
        if (!StartsNumber(word)) return 0;
        out.AddField(word);
    }
    return WalkBackStamp(record, out) ? 1 : 0;
}

bool IsGemHeaderRecord(const std::string& record) {
    return record.size() > 15 && StartsWith(record, "Line #, Station,");
}

// "1,2,10,20,0,03/08/19,10:20:30" gives 10 and 20: the first two fields and the mark before the
// date are left out. The date starts after the last comma before the first slash, here at 12, and
// the time two characters before the next colon, at 21.
int ParseGemRecord(const std::string& record, QuendaValues& out) {
    const std::size_t slash = record.find('/');
    if (slash == npos) return 0;
    const std::size_t dateComma = record.rfind(',', slash);
    if (dateComma == npos) return 0;
    const std::size_t colon = record.find(':', dateComma);
    if (colon == npos || colon < 2) return 0;
    out.datePos = dateComma + 1;
    out.timePos = colon - 2;
    // Line and station, then the channels, then the mark field before the date.
    const std::size_t first = record.find(',');
    const std::size_t second = first == npos ? npos : record.find(',', first + 1);
    if (second == npos || second >= dateComma) return 0;
    // With no field between the second comma and the mark's comma, the loop below does not run and
    // the record is refused.
    const std::size_t markComma = record.rfind(',', dateComma - 1);
    out.count = 0;
    std::size_t start = second + 1;
    while (start <= markComma && markComma != npos && markComma > second &&
           out.count < kQuendaMaxValues) {
        const std::size_t comma = record.find(',', start);
        out.AddField(std::string_view(record).substr(start, comma - start), true);
        if (comma >= markComma) break;
        start = comma + 1;
    }
    return out.count > 0 ? 1 : 0;
}

}  // namespace tarvex
