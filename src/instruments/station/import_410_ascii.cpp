#include "instruments/station/import_410_ascii.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "import/reverse_readings.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/import_steps.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/records/position.h"
#include "model/records/reading.h"
#include "model/time/lone_time_records.h"
#include "model/time/time_code.h"
#include "platform/civil_calendar.h"
#include "platform/import_progress.h"
#include "platform/message_box.h"
#include "platform/record_text.h"
#include "platform/token_numbers.h"
#include "settings/instrument_file_settings.h"

namespace tarvex {
namespace {

constexpr int kTimeBaseYear = 94;
constexpr int kTailWindow = 128;
constexpr int kProgressEvery = 200;
constexpr std::size_t kLineBuffer = kT410LineChunk + 8;

// What one line holds; fields a layout does not have stay 0.
struct T410Fields {
    long line = 0;
    long day = 0;
    double time = 0;
    long station = 0;
    double reading = 0;
};

// Replaces characters by blanks; positions past the end of the line are left alone, so the
// line never grows into what follows its end.
void Blank(char* line, std::initializer_list<int> positions) {
    const int length = static_cast<int>(std::strlen(line));
    for (int at : positions)
        if (at < length) line[at] = ' ';
}

// Blanks character `at` and ends the line after it.
void BlankAndEnd(char* line, int at) {
    if (static_cast<int>(std::strlen(line)) <= at) return;
    line[at] = ' ';
    line[at + 1] = '\0';
}

// The first n characters are all in `allowed` (a shorter line fails: its end is not).
bool StartsWithOnly(const char* line, int n, const char* allowed) {
    for (int i = 0; i < n; ++i)
        if (line[i] == '\0' || !std::strchr(allowed, line[i])) return false;
    return true;
}

// The first n characters, or all of a shorter line, are digits or blanks.
bool DigitsOrBlanksUpTo(const char* line, int n) {
    for (int i = 0; i < n && line[i] != '\0'; ++i)
        if (line[i] != ' ' && (line[i] < '0' || line[i] > '9')) return false;
    return true;
}

bool Within(double value, double low, double high) { return value >= low && value <= high; }

bool ShortInstrumentLine(const char* line) { return std::strlen(line) == 17 && line[0] != '*'; }

// Layout 0, 17 characters: day, hhmmss, reading.
bool ScanShortForm(char* line, T410Fields& f) {
    Blank(line, {3, 10});
    long time = 0, reading = 0;
    if (std::sscanf(line, "%ld %ld %ld", &f.day, &time, &reading) != 3) return false;
    f.time = static_cast<double>(time);
    f.reading = static_cast<double>(reading);
    return true;
}

// Layout 0, 27 characters: line, day, hhmmss, station, reading.
bool ScanLongForm(char* line, T410Fields& f) {
    Blank(line, {0, 4, 8, 15, 20});
    long time = 0, reading = 0, spare[3];
    if (std::sscanf(line + 1, "%ld %ld %ld %ld %ld %ld %ld %ld", &f.line, &f.day, &time, &f.station,
                    &reading, &spare[0], &spare[1], &spare[2]) != 5)
        return false;
    f.time = static_cast<double>(time);
    f.reading = static_cast<double>(reading);
    return true;
}

// Why an hhmmss time (120075) is no time of day; empty when it is one. Read on, its seconds
// 75 would move the reading to 12:01:15, out of the file's order.
std::string HhmmssFault(double hhmmss) {
    // Only a time below 100 hours is split into its parts: no integer holds any number.
    if (!(hhmmss >= 0 && hhmmss < 1000000)) return OutOfRangeFault("time", hhmmss, "000000-235959");
    const long whole = static_cast<long>(hhmmss);
    return ClockTimeFault(static_cast<int>(whole / 10000), static_cast<int>(whole / 100 % 100),
                          hhmmss - static_cast<double>(whole / 100 * 100));
}

bool LineLimits(const T410Fields& f) { return Within(static_cast<double>(f.line), 0, 999); }
bool TimeLimits(const T410Fields& f) { return Within(f.time, 0, 235959); }
bool StationLimits(const T410Fields& f) { return Within(static_cast<double>(f.station), 0, 9999); }
bool ReadingLimits(const T410Fields& f) { return Within(f.reading, 0, 999999); }
bool DetectDayLimits(const T410Fields& f) { return Within(static_cast<double>(f.day), 1, 366); }

bool LongFormLimits(const T410Fields& f) {
    return LineLimits(f) && DetectDayLimits(f) && TimeLimits(f) && StationLimits(f) &&
           ReadingLimits(f);
}

bool ShortFormLimits(const T410Fields& f) {
    return DetectDayLimits(f) && TimeLimits(f) && ReadingLimits(f);
}

// Layout 0's long form: the blanked line's first 27 characters (or all of a shorter line)
// must be digits or blanks. *day gets the day of a line that is the instrument's in all but
// its day: a stray number (a foreign file's "1.00" reads as line 1, day 0) must not start
// the question for the survey's date.
bool DetectLongForm(char* line, int zeroDay, long* day) {
    Blank(line, {0, 4, 8, 15, 20});
    if (!DigitsOrBlanksUpTo(line, 27)) return false;
    T410Fields f;
    f.day = -1;
    const bool scanned = ScanLongForm(line, f);
    if (day && scanned && LineLimits(f) && TimeLimits(f) && StationLimits(f) && ReadingLimits(f))
        *day = f.day;
    if (!scanned) return false;
    if (zeroDay > 0) f.day = zeroDay;
    return LongFormLimits(f);
}

// Layout 1 on a line: day, hhmmss.ss, reading.
bool DetectLayout1(char* line, int zeroDay) {
    if (!StartsWithOnly(line, 34, "0123456789 .")) return false;
    T410Fields f;
    double spare[3];
    long spareDay = 0;
    if (std::sscanf(line + 1, "%ld %lf %lf %ld %lf %lf", &f.day, &f.time, &f.reading, &spareDay,
                    &spare[0], &spare[1]) != 3)
        return false;
    if (zeroDay > 0) f.day = zeroDay;
    return DetectDayLimits(f) && TimeLimits(f) && ReadingLimits(f);
}

// Layout 2 on a line: line, day, hhmmss.ss, station, reading.
bool DetectLayout2(char* line, int zeroDay) {
    Blank(line, {0, 4, 8, 18, 24});
    if (!StartsWithOnly(line, 35, "0123456789 .")) return false;
    T410Fields f;
    long reading = 0, spare[3];
    if (std::sscanf(line + 1, "%ld %ld %lf %ld %ld %ld %ld %ld", &f.line, &f.day, &f.time,
                    &f.station, &reading, &spare[0], &spare[1], &spare[2]) != 5)
        return false;
    f.reading = static_cast<double>(reading);
    if (zeroDay > 0) f.day = zeroDay;
    return LongFormLimits(f);
}

// Layout 3 on a line: an 11-character prefix, then hhmmss.ss, station, reading.
bool DetectLayout3(char* line) {
    const auto at = [line](int i) { return static_cast<unsigned char>(line[i]); };
    if (std::strlen(line) > 10 && at(2) == 0xC0 && at(3) == ')' && at(9) == 0xC0 && at(10) == ')')
        std::memset(line, ' ', 11);
    Blank(line, {27});
    if (!StartsWithOnly(line, 34, "0123456789 .")) return false;
    T410Fields f;
    long reading = 0, spare[3];
    if (std::sscanf(line + 1, "%lf %ld %ld %ld %ld %ld", &f.time, &f.station, &reading, &spare[0],
                    &spare[1], &spare[2]) != 3)
        return false;
    f.reading = static_cast<double>(reading);
    return TimeLimits(f) && StationLimits(f) && ReadingLimits(f);
}

// The first field out of its range, named with its value ("its station 12000 is outside
// 0-9999", "its hour 24 is outside 0-23"); empty when every field is in range.
std::string RangeFault(const T410Fields& f) {
    if (!LineLimits(f)) return OutOfRangeFault("line", static_cast<double>(f.line), "0-999");
    if (!Within(static_cast<double>(f.day), 0, 366))
        return OutOfRangeFault("day", static_cast<double>(f.day), "0-366");
    if (std::string fault = HhmmssFault(f.time); !fault.empty()) return fault;
    if (!StationLimits(f))
        return OutOfRangeFault("station", static_cast<double>(f.station), "0-9999");
    if (!ReadingLimits(f)) return OutOfRangeFault("reading", f.reading, "0-999999");
    return {};
}

struct FieldShape {
    const char* name;
    bool whole;  // an integer; else any number
};

// The fields of a layout (the short or long form of layout 0 by the line), and where the
// first may start.
std::span<const FieldShape> ShapesOf(const char* line, int layout, std::size_t& start) {
    static constexpr FieldShape kShortForm[] = {{"day", true}, {"time", true}, {"reading", true}};
    static constexpr FieldShape kLongForm[] = {
        {"line", true}, {"day", true}, {"time", true}, {"station", true}, {"reading", true}};
    static constexpr FieldShape kLayout1[] = {{"day", true}, {"time", false}, {"reading", false}};
    static constexpr FieldShape kLayout2[] = {
        {"line", true}, {"day", true}, {"time", false}, {"station", true}, {"reading", false}};
    static constexpr FieldShape kLayout3[] = {
        {"time", false}, {"station", true}, {"reading", true}};
    start = 1;
    if (layout == 0 && ShortInstrumentLine(line)) {
        start = 0;
        return kShortForm;
    }
    if (layout == 1) return kLayout1;
    if (layout == 2) return kLayout2;
    if (layout == 3) {
        start = 11;
        return kLayout3;
    }
    return kLongForm;
}

// The number of a field of its shape, read whole (FileLong, FileNumber).
std::optional<double> FieldNumber(std::string_view field, bool whole) {
    if (!whole) return FileNumber(field);
    const std::optional<long> value = FileLong(field);
    return value ? std::optional<double>(static_cast<double>(*value)) : std::nullopt;
}

// Reads the fields of a line in its layout into `values` (as ScanForLoad left the line): empty
// when each is a number of its shape, else why not: the first field that is no number, a cut
// line, or one with a number after its layout's fields.
std::string ReadFields(const char* line, int layout, double* values) {
    std::size_t start = 0;
    const std::span<const FieldShape> shapes = ShapesOf(line, layout, start);
    const int need = static_cast<int>(shapes.size());
    const std::string_view text(line);
    std::size_t at = std::min(start, text.size());
    const auto next = [&]() -> std::string_view {
        const std::size_t begin = text.find_first_not_of(" \t", at);
        if (begin == std::string_view::npos) return {};
        const std::size_t end = std::min(text.find_first_of(" \t", begin), text.size());
        at = end;
        return text.substr(begin, end - begin);
    };
    for (int i = 0; i < need; ++i) {
        const std::string_view field = next();
        if (field.empty()) return CutRecordFault(i, need);
        const std::optional<double> value = FieldNumber(field, shapes[i].whole);
        if (!value)
            return std::string("its ") + shapes[i].name + " \"" + std::string(field) +
                   "\" cannot be read";
        values[i] = *value;
    }
    // Text after the fields is no field; a number there is one too many.
    if (StartsNumber(next())) return "it holds more than its " + std::to_string(need) + " fields";
    return {};
}

// Why a line that does not scan in its layout (as ScanForLoad left it) is no record.
std::string ScanFault(const char* line, int layout) {
    double values[5];
    std::string fault = ReadFields(line, layout, values);
    return fault.empty() ? "its fields cannot be read" : fault;
}

// A line as the loader reads it in the given layout; false when it does not scan.
bool ScanForLoad(char* line, int layout, T410Fields& f) {
    const bool shortForm = layout == 0 && ShortInstrumentLine(line);
    switch (layout) {
        case 0:
            if (shortForm) {
                Blank(line, {3, 10});
            } else {
                BlankAndEnd(line, 27);
                Blank(line, {0, 4, 8, 15, 20});
            }
            break;
        case 2:
            Blank(line, {0, 4, 8, 18, 24});
            BlankAndEnd(line, 31);
            break;
        case 3:
            Blank(line, {27});
            if (std::strlen(line) < 11) return false;
            break;
        case 1:
            break;
        default:
            return false;
    }
    double v[5] = {};
    if (!ReadFields(line, layout, v).empty()) return false;
    const auto whole = [](double value) { return static_cast<long>(value); };
    switch (layout) {
        case 0:
        case 1:
        case 2:
            // The short form of the first layout and the second give day, time and reading;
            // the long form and the third give line and station besides.
            if (layout == 2 || (layout == 0 && !shortForm)) {
                f.line = whole(v[0]);
                f.day = whole(v[1]);
                f.time = v[2];
                f.station = whole(v[3]);
                f.reading = v[4];
            } else {
                f.day = whole(v[0]);
                f.time = v[1];
                f.reading = v[2];
            }
            return true;
        default:
            f.time = v[0];
            f.station = whole(v[1]);
            f.reading = v[2];
            return true;
    }
}

// The gradiometer partner line, scanned as it is; fields it does not give stay 0.
T410Fields ScanPartner(const char* line) {
    T410Fields f;
    long spare[3];
    if (std::strlen(line) > 1)
        std::sscanf(line + 1, "%ld %ld %lf %ld %lf %ld %ld %ld", &f.line, &f.day, &f.time,
                    &f.station, &f.reading, &spare[0], &spare[1], &spare[2]);
    return f;
}

// The second sensor's reading in characters 21-26 of the partner line; 0 when the line is
// too short to hold it.
double PartnerSecondReading(const char* line) {
    if (std::strlen(line) < 27) return 0;
    char number[7];
    std::memcpy(number, line + 21, 6);
    number[6] = '\0';
    return static_cast<double>(std::strtol(number, nullptr, 10));
}

}  // namespace

std::function<bool(T410Date&)>& T410ZeroDayQuestion() {
    static std::function<bool(T410Date&)> question;
    return question;
}

int T410DayOfYear(const T410Date& date) {
    return DaysBeforeMonth(date.year, date.month) + date.day;
}

void CutT410TrailingDate(char* line) {
    if (std::strlen(line) != 40) return;
    const char* slash = std::strchr(line, '/');
    if (!slash || slash[1] == '\0' || slash[2] == '\0' || slash[3] != '/') return;
    const std::ptrdiff_t at = slash - line - 4;
    if (at >= 0) line[at] = '\0';
}

CImport410Ascii::CImport410Ascii(std::FILE* file, int year, int surveyKind)
    : m_nYear(year), m_nSurveyKind(surveyKind), m_file(file) {
    ThisRun().nmeaChecksumErrors = 0;
}

CImport410Ascii::CImport410Ascii(SurveyDoc& doc, int year, int surveyKind)
    : m_nYear(year), m_nSurveyKind(surveyKind), m_file(doc.m_pOpenFile), m_doc(&doc) {
    ThisRun().nmeaChecksumErrors = 0;
}

bool CImport410Ascii::ReadLineAt(long offset, char* line) {
    if (std::fseek(m_file, offset, SEEK_SET) != 0) return false;
    StationLineReader reader(m_file, kStationSniffBuffer);
    return reader.ReadLine(line, kT410LineChunk) != 0;
}

long CImport410Ascii::TailLineStart(int back) {
    if (std::fseek(m_file, 0, SEEK_END) != 0) return -1;
    const long length = std::ftell(m_file);
    // The file is too short to hold the window the test looks through.
    if (length < kTailWindow) return -1;
    char window[kTailWindow];
    if (std::fseek(m_file, length - kTailWindow, SEEK_SET) != 0 ||
        std::fread(window, 1, kTailWindow, m_file) != static_cast<std::size_t>(kTailWindow))
        return -1;
    const void* cr = std::memchr(window, '\r', kTailWindow);
    const long start = cr ? length - kTailWindow + (static_cast<const char*>(cr) - window) - back
                          : length - back - 2;
    return start < 0 ? -1 : start;
}

bool CImport410Ascii::DetectLayout0(char* line, int zeroDay, long* day) const {
    CutT410TrailingDate(line);
    if (ShortInstrumentLine(line)) {
        char copy[kLineBuffer];
        std::strcpy(copy, line);
        T410Fields f;
        f.day = -1;
        const bool scanned = ScanShortForm(copy, f);
        // The day is kept only from a line that otherwise reads as an instrument line, so
        // another program's file never brings up the survey date question.
        if (day && scanned && TimeLimits(f) && ReadingLimits(f)) *day = f.day;
        if (zeroDay > 0) f.day = zeroDay;
        if (scanned && ShortFormLimits(f)) return true;
        // A short line is read as the short form (the loader does the same): read as the
        // long form its pieces would pass by chance and hide the day the question needs.
        if (scanned) return false;
    }
    return DetectLongForm(line, zeroDay, day);
}

int CImport410Ascii::DetectFormat() {
    struct AtStart {
        std::FILE* file;
        ~AtStart() { std::fseek(file, 0, SEEK_SET); }
    } atStart{m_file};
    char line[kLineBuffer];

    // 1. The instrument's dump, on the second line (the first may be a heading).
    long day = -1;
    char second[kLineBuffer];
    {
        if (std::fseek(m_file, 0, SEEK_SET) != 0) return -1;
        StationLineReader reader(m_file, kStationSniffBuffer);
        if (!reader.ReadLine(line, kT410LineChunk) || !reader.ReadLine(line, kT410LineChunk))
            return -1;
        std::strcpy(second, line);
        if (DetectLayout0(line, -1, &day)) return 0;
    }
    // 2. A dump whose day numbers are zero: the user names the survey's date, and the
    // second line is the dump once that date stands for its day.
    if (day == 0 && m_nZeroDay <= 0) {
        T410Date date;
        if (!T410ZeroDayQuestion() || !T410ZeroDayQuestion()(date)) return -1;
        m_nZeroDay = T410DayOfYear(date);
        m_nYear = date.year;
        if (DetectLayout0(second, m_nZeroDay, nullptr)) return 0;
    }
    // 3. The dump, on its last lines.
    long start = TailLineStart(27);
    if (start < 0 || !ReadLineAt(start, line)) return -1;
    CutT410TrailingDate(line);
    if (DetectLongForm(line, m_nZeroDay, nullptr)) return 0;
    // 4-9. The DOS edition's layouts, each on the first line and then on the last ones.
    struct Test {
        int layout;
        int back;
    };
    for (const Test test : {Test{1, 34}, Test{2, 35}, Test{3, 34}}) {
        for (int tail = 0; tail < 2; ++tail) {
            start = tail ? TailLineStart(test.back) : 0;
            if (start < 0 || !ReadLineAt(start, line)) return -1;
            CutT410TrailingDate(line);
            const bool found = test.layout == 1   ? DetectLayout1(line, m_nZeroDay)
                               : test.layout == 2 ? DetectLayout2(line, m_nZeroDay)
                                                  : DetectLayout3(line);
            // nothing left out: a detector: the first or last lines tell the layout
            if (found) return test.layout;
        }
    }
    return -1;
}

void CImport410Ascii::AddReading(double value1, double value2, double time) {
    const double values[3] = {value1, value2, value2 - value1};
    TReading reading(m_doc->m_pSensorArray.get(), 0, 3, values, time, -1);
    m_doc->m_pReadingArray->Add(reading);
}

void CImport410Ascii::AddPosition(int line, int mark, double time) {
    TPositionArray& positions = *m_doc->m_pPositionArray;
    const int readingIndex = m_doc->m_pReadingArray->GetLastIndex();
    const int last = positions.GetLastIndex();
    const int previous = last >= 0 ? positions.GetReadingIndex(last) : -1;
    positions.Add(TPosition(0, 0, line * 100.0, mark * 100.0, line, mark, time, readingIndex,
                            readingIndex - previous, 0, 0.0f, 0.0f, 0.0));
}

// The file lists the stations oldest first; the document keeps them newest first. Each
// position slot keeps its reading index while the records move, and the readings are then
// reversed whole, so position i still points at reading i.
void CImport410Ascii::ReversePositionsKeepingReadingIndexes() {
    TPositionArray& positions = *m_doc->m_pPositionArray;
    const int count = positions.GetLastIndex() + 1;
    std::vector<int> indexes(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        indexes[static_cast<std::size_t>(i)] = positions.GetReadingIndex(i);
    positions.ReverseOrder();
    for (int i = 0; i < count; ++i)
        positions.SetReadingIndex(i, indexes[static_cast<std::size_t>(i)]);
}

int CImport410Ascii::Load(int layout, RefusedLines& refused) {
    bool pairing = false, base = false;
    switch (m_nSurveyKind) {
        case kT410OneSensor:
            m_doc->SetDocKindByte(kDocStationSurvey);
            break;
        case kT410Gradiometer:
            m_doc->SetDocKindByte(kDocStationSurvey);
            pairing = true;
            break;
        case kT410BaseStation:
            m_doc->SetDocKindByte(kDocBaseStation);
            base = true;
            break;
        default:
            return 0;
    }
    StationLineReader reader(m_file);
    const std::int64_t length = reader.FileLength();
    // Files shorter than one station line still count as one, for the progress bar.
    const std::int64_t estimate = std::max<std::int64_t>(1, length / kT410StationBytes);
    m_doc->SetRecords(static_cast<int32_t>(estimate));
    m_doc->SetReadingRecords(static_cast<int32_t>(estimate));
    m_doc->m_pReadingArray->SetCapacity(static_cast<int>(estimate));
    m_doc->m_pSensorArray->SetCapacity(static_cast<int>(2 * estimate));
    if (!base) m_doc->m_pPositionArray->SetCapacity(static_cast<int>(estimate));
    reader.Rewind();
    m_doc->SetRecords(0);
    m_doc->SetReadingRecords(0);

    std::unique_ptr<IProgress> progress = MakeImportProgress();
    progress->SetTitle(layout == 0 ? "Loading T-410 Ascii File..."
                                   : "Loading T-410 Ascii File (Tarvex for DOS)...");
    progress->SetRange(0, 100);
    long lines = 0;
    int shown = -1;
    // Counts a line read; false when the user confirmed Cancel.
    auto countLine = [&] {
        ++lines;
        if (lines % kProgressEvery == 1) {
            progress->SetStatus("Reading line " + std::to_string(lines));
            if (progress->CancelAsked()) return false;
        }
        const int percent = static_cast<int>(std::min<std::int64_t>(100, 100 * lines / estimate));
        if (percent != shown) progress->SetPos(shown = percent);
        return true;
    };

    const double timeDifference = 1000.0 * AppInstrumentFileSettings().m_dGradTimeDifference;
    char line[kLineBuffer], partner[kLineBuffer];
    bool accepted = false;
    long previousDay = 0;
    // A station waits for the next one: one whose time runs against both neighbours is left
    // out, never used to correct or place another.
    struct Station {
        double value1 = 0, value2 = 0, time = 0, positionTime = 0;
        int line = 0, mark = 0;
    };
    const auto keep = [&](const Station& st) {
        m_doc->SetReadingRecords(m_doc->GetReadingRecords() + 1);
        m_doc->SetRecords(m_doc->GetRecords() + 1);
        AddReading(st.value1, st.value2, st.time);
        if (!base) {
            m_doc->SetRecords(m_doc->GetRecords() + 1);
            AddPosition(st.line, st.mark, st.positionTime);
        }
    };
    const auto refuse = [&refused](const Station&, long number, std::string_view text) {
        NoteLoneRecord(refused, number, text);
    };
    HeldInTimeOrder<Station> held;
    // A cancel keeps what was read before it, the waiting station too.
    const auto cancelled = [&] {
        held.Finish(keep, refuse);
        return 0;
    };
    while (reader.ReadLine(line, kT410LineChunk)) {
        // nothing left out: the user cancelled the import, which says so
        if (!countLine()) return cancelled();
        const std::string raw(line, reader.LastLength());
        std::string fault = ControlByteFault(raw);
        CutT410TrailingDate(line);
        T410Fields f;
        if (fault.empty() && !ScanForLoad(line, layout, f)) {
            // A gradiometer pair goes together: its second line is not read alone.
            if (pairing && reader.ReadLine(partner, kT410LineChunk) && !countLine())
                return cancelled();
            // The first line may be the file's heading; a blank line holds no record.
            if (lines > 1 && raw.find_first_not_of(" \t") != std::string::npos)
                refused.Note(lines, raw, ScanFault(line, layout));
            continue;
        }
        if (fault.empty()) {
            if (m_nZeroDay > 0) f.day = m_nZeroDay;
            fault = RangeFault(f);
        }
        if (!fault.empty()) {
            refused.Note(lines, raw, std::move(fault));
            continue;
        }
        // Day 1 after another day: the survey went on into the new year.
        if (accepted && f.day != previousDay && f.day == 1) ++m_nYear;
        accepted = true;
        previousDay = f.day;

        double time = TimeCodeFromHhmmss(f.time, static_cast<int>(f.day), m_nYear, kTimeBaseYear);
        const double positionTime = time;
        double value1 = f.reading * 100.0, value2 = 0;
        if (pairing && reader.ReadLine(partner, kT410LineChunk)) {
            if (!countLine()) return cancelled();
            CutT410TrailingDate(partner);
            const T410Fields p = ScanPartner(partner);
            const double time2 =
                TimeCodeFromHhmmss(p.time, static_cast<int>(p.day), m_nYear, kTimeBaseYear);
            if (p.line != f.line || time2 - time > timeDifference) {
                // Not this line's partner: the first line is given up and the partner pairs
                // with the line after it.
                time = time2;
                value1 = p.reading * 100.0;
                if (reader.ReadLine(partner, kT410LineChunk)) {
                    if (!countLine()) return cancelled();
                    CutT410TrailingDate(partner);
                } else {
                    partner[0] = '\0';
                }
            }
            value2 = PartnerSecondReading(partner) * 100.0;
        }
        held.Next(time,
                  Station{value1, value2, time, positionTime, static_cast<int>(f.line),
                          static_cast<int>(f.station)},
                  lines, raw, keep, refuse);
    }
    held.Finish(keep, refuse);
    if (!base) ReversePositionsKeepingReadingIndexes();
    ReverseReadings(*m_doc->m_pReadingArray);
    progress->SetPos(100);
    return 1;
}

int ImportT410Ascii(SurveyDoc& doc, const std::string&, DocumentLoad& load) {
    if (!doc.m_pOpenFile) return 0;
    const T410OpenOptions* found = FormatOptions<T410OpenOptions>(load.options);
    const T410OpenOptions options = found ? *found : T410OpenOptions();
    CImport410Ascii importer(doc, options.year, options.surveyType);
    importer.m_nZeroDay = options.zeroDay;
    return importer.Load(options.layout, load.refused);
}

namespace {

int LoadT410Ascii(SurveyDoc& doc, const std::string& path, DocumentLoad& load,
                  const ImporterFn& read) {
    const int result = read(doc, path, load);
    ApplyAuxiliaryLoadRule(doc, load.options);
    return result;
}

}  // namespace

void RegisterT410AsciiImporter() {
    RegisterImporter({
        .key = "t410-ascii",
        .read = ImportT410Ascii,
        .load = LoadT410Ascii,
    });
}

}  // namespace tarvex
