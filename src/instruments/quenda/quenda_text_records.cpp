// The parsers of the logger's text records.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "import/excess3/excess3_record.h"
#include "import/stamp_walk_back.h"
#include "instruments/quenda/quenda_record_parsers.h"

namespace tarvex {
namespace {

constexpr std::size_t npos = std::string::npos;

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
    const std::size_t slash = record.rfind('/');
    const std::size_t colon = record.rfind(':');
    if (slash == npos || colon == npos || slash < 5 || colon < 5) return false;
    if (slash > 5 && IsDigit(record[slash - 6]) && record[slash - 3] == '/') return false;
    out.datePos = slash - 5;
    out.timePos = colon - 5;
    return true;
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The number that starts at or after p within [p, end) once characters that cannot start
// one are skipped; false when the range holds none.
bool NumberIn(const std::string& record, std::size_t p, std::size_t end, double& value) {
    while (p < end) {
        const char c = record[p];
        if (IsDigit(c) || c == '.') break;
        if ((c == '-' || c == '+') && p + 1 < end &&
            (IsDigit(record[p + 1]) || record[p + 1] == '.'))
            break;
        ++p;
    }
    if (p >= end) return false;
    const std::string field = record.substr(p, end - p);
    char* stop = nullptr;
    value = std::strtod(field.c_str(), &stop);
    return stop != field.c_str();
}

// Comma-separated values up to the date: one per field that holds a number.
int CommaValues(const std::string& record, QuendaValues& out) {
    if (!StampBeforeLast(record, out)) return 0;
    const std::size_t end = out.datePos;
    const std::size_t first = record.find(',');
    if (first == npos || first >= end) return 0;
    out.count = 0;
    double v = 0;
    if (!NumberIn(record, 0, first, v)) return 0;
    out.Add(v);
    std::size_t start = first + 1;
    while (start < end && out.count < kQuendaMaxValues) {
        std::size_t comma = record.find(',', start);
        const std::size_t stop = comma == npos || comma > end ? end : comma;
        if (NumberIn(record, start, stop, v)) out.Add(v);
        if (stop == end) break;
        start = stop + 1;
    }
    return 1;
}

int NumbersBefore(const std::string& record, std::size_t end, QuendaValues& out) {
    out.count = 0;
    std::size_t p = 0;
    while (p < end && out.count < kQuendaMaxValues) {
        const char c = record[p];
        if (!(IsDigit(c) || c == '+' || c == '-' || c == '.')) {
            ++p;
            continue;
        }
        std::size_t q = p;
        while (q < end &&
               (IsDigit(record[q]) || record[q] == '+' || record[q] == '-' || record[q] == '.'))
            ++q;
        const std::string run = record.substr(p, q - p);
        char* stop = nullptr;
        const double v = std::strtod(run.c_str(), &stop);
        if (stop != run.c_str()) out.Add(v);
        p = q;
    }
    return out.count > 0 ? 1 : 0;
}

}  // namespace

int ParseLetterSeparatedRecord(const std::string& record, QuendaValues& out) {
    if (record.size() < 2 || record[0] != 'A' || !IsDigit(record[1])) return 0;
    out.count = 0;
    std::size_t p = 1;
    char next = 'B';
    while (out.count < kQuendaMaxValues) {
        char* stop = nullptr;
        const char* start = record.c_str() + p;
        const long long n = std::strtoll(start, &stop, 10);
        if (stop == start) break;
        out.Add(static_cast<double>(n) / 100000.0);
        p = static_cast<std::size_t>(stop - record.c_str());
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
    if (record.size() > 11 && record[0] == '$' && record[7] == '.' && record[11] == ',') return 0;
    if (record.size() > 2 && record[0] == '$' && !IsDigit(record[1]) && !IsDigit(record[2]))
        return 0;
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
    int line = 0;
    double second = 0;
    int used = 0;
    if (std::sscanf(record.c_str() + p, "%d%n", &line, &used) != 1) return 0;
    p += static_cast<std::size_t>(used);
    // A second number before the date, when there is one.
    const std::size_t slash = record.find('/', p);
    double candidate = 0;
    int used2 = 0;
    if (std::sscanf(record.c_str() + p, "%lf%n", &candidate, &used2) == 1 &&
        (slash == npos || p + static_cast<std::size_t>(used2) < slash - 2))
        second = candidate;
    out.count = 0;
    out.Add(kind);
    out.Add(line);
    out.Add(second);
    return StampBeforeFirst(record, p, 2, out) ? 1 : 0;
}

int ParseHexRecord(const std::string& record, QuendaValues& out, QuendaHexLayout* layout) {
    const long length = static_cast<long>(record.size());
    if (length < 31) return 0;
    long n = length - 25;
    const long checkAt = length - 24;
    unsigned sum = 0;
    auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (long i = 0; i < checkAt; ++i) {
        const int v = hexValue(record[i]);
        if (v < 0) return 0;
        sum += static_cast<unsigned>(v);
    }
    const int check = hexValue(record[checkAt]);
    if (check < 0 || static_cast<int>(sum & 0xF) != check) return 0;

    QuendaHexLayout l;
    if (n >= 758) {
        l.longForm = 1;
        n -= 758;
    }
    if (n > 476) {
        l.extraBlocks = static_cast<int>((n - 477) / 476 + 1);
        n -= 476L * l.extraBlocks;
    }
    const long groups = n / 6 - 1;
    if (groups < 0 || 6 * (groups + 1) > checkAt) return 0;
    l.values24 = static_cast<int>(groups);

    auto group = [&](long at, int digits, double& v) {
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
        at = n;
        for (int g = 0; g < 141 && out.count < kQuendaMaxValues; ++g, at += 4)
            if (group(at, 4, v)) out.Add(v);
    }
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
    if (IsExcess3Line(record)) {
        Excess3Record decoded;
        if (!ParseExcess3Line(record, decoded)) return 0;
        out.count = 0;
        for (double v : decoded.values)
            if (!out.Add(v)) break;
        return WalkBackStamp(record, out) && out.count > 0 ? 1 : 0;
    }
    if (record.size() > 7 && record[0] == '$' && record[7] == '.') {
        if (record.find(',') != npos && CommaValues(record, out)) return 1;
        return ParseNumbersBeforeDate(record, out);
    }
    return 0;
}

int ParseEm61Record(const std::string& record, QuendaValues& out) {
    std::size_t p = record.find('T');
    if (p == npos) p = record.find('t');
    if (p == npos) p = record.find('M');
    if (p == npos || p + 12 > record.size()) return 0;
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
    double c1, c2;
    if (std::sscanf(record.substr(p + 2, 5).c_str(), "%lf", &c1) != 1 ||
        std::sscanf(record.substr(p + 7, 5).c_str(), "%lf", &c2) != 1)
        return 0;
    out.count = 0;
    out.Add(c1 * scale->a);
    out.Add(c2 * scale->b);
    return StampBeforeLast(record, out) ? 1 : 0;
}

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
    while (p < out.datePos && out.count < kQuendaMaxValues) {
        if (!IsDigit(record[p]) && record[p] != '.') {
            ++p;
            continue;
        }
        std::size_t q = p;
        while (q < out.datePos && (IsDigit(record[q]) || record[q] == '.')) ++q;
        out.Add(std::atof(record.substr(p, q - p).c_str()));
        p = q;
    }
    return out.count > 0 ? 1 : 0;
}

int ParseTwoValueRecord(const std::string& record, QuendaValues& out) {
    double a, b;
    if (std::sscanf(record.c_str(), "%*s%lf%lf", &a, &b) != 2) return 0;
    out.count = 0;
    out.Add(a);
    out.Add(b);
    out.Add(b - a);
    return WalkBackStamp(record, out) ? 1 : 0;
}

int ParseFishRecord(const std::string& record, QuendaValues& out) {
    if (!StartsWith(record, " * Fish")) return 0;
    out.count = 0;
    for (const char* key : {"1=", "2=", "3="}) {
        const std::size_t p = record.find(key);
        if (p == npos || p + 3 > record.size()) return 0;
        double v = 0;
        if (std::sscanf(record.c_str() + p + 3, "%lf", &v) != 1) return 0;
        out.Add(v);
    }
    return WalkBackStamp(record, out) ? 1 : 0;
}

bool IsGemHeaderRecord(const std::string& record) {
    return record.size() > 15 && StartsWith(record, "Line #, Station,");
}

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
    const std::size_t markComma = record.rfind(',', dateComma - 1);
    out.count = 0;
    std::size_t start = second + 1;
    while (start <= markComma && markComma != npos && markComma > second &&
           out.count < kQuendaMaxValues) {
        const std::size_t comma = record.find(',', start);
        double v = 0;
        if (NumberIn(record, start, comma, v)) out.Add(v);
        if (comma >= markComma) break;
        start = comma + 1;
    }
    return out.count > 0 ? 1 : 0;
}

}  // namespace tarvex
