/*
 * Loads one log of a known kind into a survey document: it cuts the data into records, parses them
 * by kind, turns the stamp into a time code and stores a position, a reading or a line mark. Logs
 * run forwards in time while the document keeps the latest entry first, so positions and readings
 * are reversed at the end, and the line code walks the positions from the last index down. Line
 * logs and GEM300 line marks work on positions that a GPS log has loaded before. Damaged records
 * are noted with a reason; lines that are no records are passed over.
 */
#include "instruments/quenda/quenda_log_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "import/column_names_line.h"
#include "import/reverse_readings.h"
#include "import/stamp_walk_back.h"
#include "instruments/quenda/quenda_date_time.h"
#include "instruments/quenda/quenda_file_kinds.h"
#include "instruments/quenda/quenda_gps_record.h"
#include "instruments/quenda/quenda_record_reader.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/document_registry.h"
#include "model/document/import_steps.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/grid/line_array.h"
#include "model/time/lone_time_records.h"
#include "platform/import_progress.h"
#include "platform/message_box.h"
#include "platform/progress.h"
#include "platform/record_text.h"
#include "positioning/gps_parsing/nmea_position.h"
#include "positioning/gps_parsing/parse_gps_line.h"
#include "settings/positioning_settings.h"

namespace tarvex {
namespace {

constexpr int kMaxLineNumber = 20000;
constexpr int kProgressEvery = 200;
// Pre-sizing only saves regrowing: a wild estimate must not take the machine's memory.
constexpr double kMostPresizedValues = 16.0 * 1024 * 1024;

// Channel values kept per record, by kind, for sizing the channel-value pool.
double ValuesPerRecord(int kind, std::size_t firstLength) {
    switch (kind) {
        case kQuendaT470A:
        case kQuendaBase:
            return 4;
        case kQuendaGr820: {
            // Past the 64 header bytes, whole 512-byte pieces count as 256 two-byte values, plus 8
            // from the header: a first record of 596 bytes gives 264. The integer division drops
            // the stamp's bytes.
            const long v = (static_cast<long>(firstLength) - 64) / 512 * 256 + 8;
            return v > 0 ? static_cast<double>(v) : 256.0;
        }
        case kQuendaAnalog:
        case kQuendaSerial:
        case kQuendaT460:
            return 16;
        case kQuendaGr800:
            return 489;
        default:
            return kind >= kQuendaAadc ? 16 : 2;
    }
}

// A place beyond the record gives an empty text, which then fails the date parse; substr would
// throw there.
std::string_view Field(const std::string& record, std::size_t at) {
    return at < record.size() ? std::string_view(record).substr(at) : std::string_view();
}

}  // namespace

CImportAirborne::CImportAirborne(SurveyDoc& doc, std::string_view data, int kind,
                                 RefusedLines& refused, RefusedLines& flagged)
    : m_doc(doc), m_data(data), m_nKind(kind), m_refused(refused), m_flagged(flagged) {}

// Gives 1 for a usable record, 0 when the kind's parser took nothing, and -1 when the values were
// read but the date or time was not. Load tells the last two apart to choose the reason it notes.
// `firstLength` serves as the length limit for the gamma and CSV parsers.
int CImportAirborne::ParseRecord(const std::string& record, std::size_t firstLength,
                                 QuendaValues& v, double& seconds) {
    v.Clear();
    int ok = 0;
    switch (m_nKind) {
        case kQuendaGps:
            ok = ParseQuendaGpsRecord(record, v);
            break;
        case kQuendaT470A:
        case kQuendaBase:
            ok = ParseLetterSeparatedRecord(record, v);
            break;
        case kQuendaGr820:
            ok = ParseGammaBinaryRecord(record, firstLength, v);
            break;
        case kQuendaAnalog:
            ok = ParseCsvRecord(record, firstLength, v);
            break;
        case kQuendaLine:
            ok = ParseLineMarkerRecord(record, v);
            break;
        case kQuendaGr800:
            ok = ParseHexRecord(record, v, &m_hexLayout);
            break;
        case kQuendaSerial:
            ok = ParseNumbersBeforeDate(record, v);
            break;
        case kQuendaT460:
            ok = ParseT460Record(record, v);
            break;
        case kQuendaEm61:
            ok = ParseEm61Record(record, v);
            break;
        case kQuendaAadc:
            ok = ParseAfterSecondToken(record, v);
            break;
        case kQuendaT430:
            ok = ParseTwoValueRecord(record, v);
            break;
        case kQuendaP12:
            ok = ParseFishRecord(record, v);
            break;
        case kQuendaEm61Mk2:
            ok = ParseEm61Mk2Record(record, v);
            break;
        case kQuendaGem300:
            ok = ParseGemRecord(record, v);
            break;
        case kQuendaEm61Mk2HpHalf:
            ok = ParseEm61Mk2HpRecord(record, 1, v);
            break;
        case kQuendaEm61Mk2HpFull:
            ok = ParseEm61Mk2HpRecord(record, 2, v);
            break;
        default:
            return 0;
    }
    if (!ok) return 0;
    // A parser leaves the stamp either as texts of its own or as places in the record; the texts
    // win. The views point into v or the record and must not outlive them.
    const std::string_view date = v.dateText.empty() ? Field(record, v.datePos) : v.dateText;
    const std::string_view time = v.timeText.empty() ? Field(record, v.timePos) : v.timeText;
    if (!ParseQuendaDateTime(date, time, &seconds)) return -1;
    // The seventh value is taken as milliseconds past the stamp's time: 250 moves it on by 0.25 s.
    if (m_nKind == kQuendaEm61Mk2) seconds += v.values[6] / 1000.0;
    return 1;
}

namespace {

// The first word of a stamp field: the date or the time without what follows it.
std::string_view FirstWord(std::string_view text) {
    const std::size_t end = text.find_first_of(" \t\r\n,");
    return text.substr(0, end);
}

// Kinds whose records are text lines: any control byte in one is damage. Spectra and the
// EM61 Mark II's fixed records hold any byte.
bool IsTextKind(int kind) {
    return kind != kQuendaGr820 && kind != kQuendaEm61Mk2 && kind != kQuendaEm61Mk2HpHalf &&
           kind != kQuendaEm61Mk2HpFull;
}

// A GPS receiver's sentence ("$GPGSV,…", "$PTNL,GGK,…"): a GPS sharing the logger's port
// writes them into an instrument's log too.
bool IsGpsSentence(std::string_view record) {
    return record.size() > 3 && record[0] == '$' &&
           std::isalpha(static_cast<unsigned char>(record[1])) &&
           std::isalpha(static_cast<unsigned char>(record[2]));
}

// A sentence that carries a fix: GGA, or a GGK sentence.
bool IsFixSentence(std::string_view record) {
    return IsGpsSentence(record) &&
           (record.compare(3, 3, "GGA") == 0 || record.find("GGK") != std::string_view::npos);
}

// A line another device on the logger's ports wrote into the log: a GPS sentence, or a
// sentence ("$…") or fish line (" * Fish") of an instrument the log is not of.
bool IsOtherDevicesLine(int kind, std::string_view record) {
    if (IsGpsSentence(record)) return true;
    if (kind != kQuendaT460 && record.starts_with('$')) return true;
    return kind != kQuendaP12 && record.starts_with(" * Fish");
}

bool HasStamp(std::string_view record) {
    return WalkBackToStampField(record, '/') != std::string_view::npos &&
           WalkBackToStampField(record, ':') != std::string_view::npos;
}

}  // namespace

// Called for a record whose parser gave 0 without a reason. An empty result means the line was no
// record, or needs no telling, and is passed over in silence; a text sends it to the refused
// lines.
std::string CImportAirborne::UnparsedFault(const std::string& record) const {
    // Spectra and fixed-size records hold any byte: one that gives nothing is damaged.
    if (!IsTextKind(m_nKind)) return "its values cannot be read";
    std::string_view text(record);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    // not a record: a blank line
    if (text.find_first_not_of(" \t") == std::string_view::npos) return {};
    if (m_nKind == kQuendaGps) {
        // not a record: the receiver's other sentences; a fix the pattern set cannot read is
        // told by the no-fix message; a sentence without a fix (a damaged one the sentence
        // reader refused with its reason)
        if (AppPositioningSettings().m_bUseRegexForGps || !IsFixSentence(text)) return {};
        return HasStamp(text) ? std::string() : "it holds no date and time";
    }
    if (m_nKind == kQuendaLine) {
        const std::size_t word = text.find_first_not_of(" \t");
        // not a record: a line that is no line mark (a heading)
        if (text.compare(word, 5, "START") != 0 && text.compare(word, 4, "STOP") != 0) return {};
        return HasStamp(text) ? "its line number cannot be read" : "it holds no date and time";
    }
    // not a record: another device's sentence, a heading of names or a line of text
    if (IsOtherDevicesLine(m_nKind, text) || IsColumnNamesLine(text) ||
        text.find_first_of("0123456789") == std::string_view::npos)
        return {};
    return HasStamp(text) ? "its values cannot be read" : "it holds no date and time";
}

// Reads again the fields that ParseRecord used. The time is tested only when the date is good, so
// one reason is given; the general text covers a stamp that both tests accept but the parser
// refused.
std::string CImportAirborne::StampFault(const std::string& record, const QuendaValues& v) const {
    const std::string_view date = v.dateText.empty() ? Field(record, v.datePos) : v.dateText;
    const std::string_view time = v.timeText.empty() ? Field(record, v.timePos) : v.timeText;
    std::string fault = MonthDayYearTextFault(FirstWord(date));
    int hour = 0, minute = 0;
    double second = 0;
    if (fault.empty()) fault = ClockTextFault(FirstWord(time), hour, minute, second);
    return fault.empty() ? "its date or time cannot be read" : fault;
}

// Guesses the record count from the first record's length, which Load has made sure is not 0. With
// a first record of 50 bytes, 1,000,000 bytes make 20,000 records, and for an analog log at 16
// values each 320,000 channel values. A GPS log fills positions alone and needs no more.
void CImportAirborne::PresizeArrays(std::size_t firstLength) {
    const double expected =
        std::max(1.0, static_cast<double>(m_data.size()) / static_cast<double>(firstLength));
    const int records = static_cast<int>(std::min(expected, kMostPresizedValues));
    if (m_nKind == kQuendaGps) {
        m_doc.m_pPositionArray->SetCapacity(records);
        return;
    }
    m_doc.m_pReadingArray->SetCapacity(records);
    double values = static_cast<double>(m_data.size()) * ValuesPerRecord(m_nKind, firstLength) /
                    static_cast<double>(firstLength);
    values = std::min(values, kMostPresizedValues);
    // When the heap refuses, ask for less until it gives or there is nothing to ask.
    for (int n = static_cast<int>(values); n > 0; n = static_cast<int>(n * 0.9))
        if (m_doc.m_pSensorArray->SetCapacity(n)) break;
}

// Both branches end in degrees x 10,000,000: the patterns already give degrees x 100, while the
// sentence reader gives degrees and minutes that are converted first. For 84.5 degrees west, -8450
// becomes -845,000,000. x is the longitude and y the latitude.
void CImportAirborne::AddGpsPosition(const QuendaValues& v, double timeCode, int mark) {
    double x, y;
    if (AppPositioningSettings().m_bUseRegexForGps) {
        x = v.values[1] * 100000.0;
        y = v.values[0] * 100000.0;
    } else {
        x = NmeaToDegrees100(v.values[1]) * 100000.0;
        y = NmeaToDegrees100(v.values[0]) * 100000.0;
    }
    TPosition position(0, 0, x, y, 9999, mark, timeCode, 0, 0, static_cast<int>(v.values[2]),
                       static_cast<float>(v.values[3]), 0.0f, v.values[4]);
    m_doc.m_pPositionArray->Add(position);
}

// Values are stored times 1000, so 1.5 is kept as 1500. The reading gets as many channels as the
// log has shown so far: missing ones are 0, and flags for channels beyond that count are dropped.
void CImportAirborne::AddReading(const QuendaValues& v, double timeCode) {
    std::vector<double> values(static_cast<std::size_t>(m_nChannelCount), 0.0);
    for (int i = 0; i < m_nChannelCount && i < v.count; ++i) values[i] = v.values[i] * 1000.0;
    TReading reading(m_doc.m_pSensorArray.get(), 0, m_nChannelCount, values.data(), timeCode, -1);
    for (int i : v.notNumbers)
        if (i < m_nChannelCount) reading.FlagValue(i);
    m_doc.m_pReadingArray->Add(reading);
}

// Ok means skip the line and go on, Cancel means give up the load. The message names the start
// number when that one is too large, else the stop number.
bool CImportAirborne::AskAboutLineNumber() {
    char text[512];
    std::snprintf(text, sizeof text,
                  "Line # %d is above maximum allowed line number %d\nPlease correct your Line "
                  "Number file!\nPress \"Ok\" to skip the line or press \"Cancel\" to abort",
                  m_nCurrentLine >= kMaxLineNumber ? m_nCurrentLine : m_nStopLine, kMaxLineNumber);
    return ShowMessage(text, MsgIcon::Warning, MsgButtons::OkCancel) == MsgAnswer::Ok;
}

// A first value of 0 marks the start of a line, any other its end. The second value is the line
// number; the third goes to the line's positions, as layback from the start record and as
// auxiliary value from the stop record. AssignLinePositions acts once the start and stop numbers
// agree.
void CImportAirborne::TakeLineRecord(const QuendaValues& v, double timeCode) {
    if (v.values[0] == 0) {
        m_dLineStart = timeCode;
        m_nCurrentLine = static_cast<int>(v.values[1]);
        m_dStartValue = v.values[2];
    } else {
        m_dLineEnd = timeCode;
        m_nStopLine = static_cast<int>(v.values[1]);
        m_dStopValue = v.values[2];
    }
    m_doc.SetReadingRecords(m_doc.GetReadingRecords() + 1);
    if (m_nCurrentLine >= kMaxLineNumber || m_nStopLine >= kMaxLineNumber) {
        if (!AskAboutLineNumber()) m_nAbortLoad = 1;
        return;
    }
    AssignLinePositions(m_doc);
}

// Gives the positions between the line's start and stop times their line number. The cursor starts
// at the earliest position, which has the highest index, and walks towards 0; it is kept between
// calls, so lines have to come in time order. With positions at times 40 to 90 in steps of 10 at
// indices 5 to 0 and a line from 50 to 80, index 5 is deleted, 4 to 1 get marks 0 to 3, and the
// cursor rests at 0. Returns 0 when the line misses the track.
int CImportAirborne::AssignLinePositions(SurveyDoc& gps) {
    if (m_nCurrentLine != m_nStopLine) return 1;
    TPositionArray& positions = *gps.m_pPositionArray;
    const int last = positions.GetLastIndex();
    const double firstTime = last >= 0 ? positions.GetTime(0) : 0.0;
    const double lastTime = last >= 0 ? positions.GetTime(last) : 0.0;
    ++m_nLinesTried;
    const int line = m_nCurrentLine;
    // Index 0 is the latest time and `last` the earliest, so this holds when the line ends before
    // the track begins or starts after it ends. The number is kept for the closing message.
    if (lastTime > m_dLineEnd || firstTime < m_dLineStart) {
        m_strNoOverlap += " " + std::to_string(line);
        return 0;
    }
    ++m_nLinesAssigned;
    m_nLargestLine = std::max(m_nLargestLine, line);
    m_nSmallestLine = std::min(m_nSmallestLine, line);

    TLineArray* lines = gps.m_pLineArray.get();
    // The line array is rebuilt from the positions after the load; only entries it has are
    // kept up to date meanwhile.
    const bool lineEntry = lines && line >= 0 && line <= lines->GetLastIndex();
    bool got = false;
    int mark = 0;
    int i = std::min(m_nCursor, last);
    for (; i >= 0; --i) {
        const double t = positions.GetTime(i);
        // The first position after the line stays untouched and under the cursor, as it may belong
        // to the next line.
        if (t > m_dLineEnd) break;
        if (t < m_dLineStart) {
            positions.Delete(i);
            continue;
        }
        if (!got) {
            if (!m_bLinesStarted && lines && lines->GetLastIndex() >= 0) lines->DeleteLine(0);
            m_bLinesStarted = true;
            if (lineEntry) {
                lines->SetFirstIndex(line, i);
                lines->SetLayback(line, m_dStartValue);
            }
            got = true;
        }
        positions.Undelete(i);
        positions.SetLine(i, line);
        positions.SetMark(i, mark++);
        positions.SetLayback(i, m_dStartValue);
        positions.SetAuxValue(i, m_dStopValue);
    }
    if (got && lineEntry) {
        // The loop stopped one step past the line's latest position, so i + 1 is that position.
        // The line's first index is therefore the larger of the two, or equal to it.
        lines->SetLastIndex(line, i + 1);
        lines->SetAuxValue(line, m_dStopValue);
    }
    m_nCursor = i;
    return 1;
}

// The words between Station and Mark are the channel names, so "Station A B Mark" names channels 0
// and 1 and sets the count to 2. Without Station the count is 0, and the values of the records
// that follow set it.
void CImportAirborne::TakeGemHeader(const std::string& record) {
    std::vector<std::string> tokens;
    std::string token;
    for (char c : record) {
        if (c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r') {
            if (!token.empty()) tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty()) tokens.push_back(token);
    auto station = std::find(tokens.begin(), tokens.end(), "Station");
    int count = 0;
    if (station != tokens.end()) {
        for (auto t = station + 1; t != tokens.end() && *t != "Mark" && count < kMaxChannels; ++t)
            m_doc.SetChannelNameAndLabel(count++, *t);
    }
    m_nChannelCount = count;
    if (!FindGpsDocument())
        ShowMessage(
            "Warning: GPS data is not loaded. Line information will be discarded.\nTo use "
            "GEM300 data and GPS, please use the following sequence:\n1. Load GPS "
            "file.\n2. Load GEM300 file",
            MsgIcon::Information);
}

// Lines are counted here from 0, as the readings bring no number: a line runs from the first
// reading after the previous mark to the reading whose mark holds an L. The positions belong to
// the GPS document and not to this one; without such a document nothing is done.
void CImportAirborne::TakeGemLineMark(const std::string& record, double timeCode) {
    SurveyDoc* gps = FindGpsDocument();
    if (!gps || gps == &m_doc) return;
    if (m_nGemLine < 0) {
        m_nCursor = gps->m_pPositionArray->GetLastIndex();
        m_nGemLine = 0;
        m_nCurrentLine = -1;
    }
    if (m_nCurrentLine < 0) {
        m_dLineStart = timeCode;
        m_nCurrentLine = m_nGemLine;
        gps->SetReadingRecords(gps->GetReadingRecords() + 1);
    }
    // The mark field is the one before the date.
    const std::size_t slash = record.find('/');
    // In "5,L,03/14/24" the comma before 03 is found first and then the one before L. A record
    // without both commas ends the call below and leaves the line open.
    const std::size_t dateComma = slash == std::string::npos ? slash : record.rfind(',', slash);
    const std::size_t markComma = dateComma == std::string::npos || dateComma == 0
                                      ? std::string::npos
                                      : record.rfind(',', dateComma - 1);
    if (markComma == std::string::npos || record.find('L', markComma) == std::string::npos) return;
    m_dLineEnd = timeCode;
    m_nStopLine = m_nGemLine;
    AssignLinePositions(*gps);
    ++m_nGemLine;
    m_dLineStart = 0;
    m_nCurrentLine = -1;
    ThisRun().quendaLinesLoaded = true;
    gps->SetReadingRecords(gps->GetReadingRecords() + 1);
}

// Links a position to the newest reading that is not later than it, and counts the readings passed
// since the previous link. Both arrays have to run from latest to earliest. Readings at 50, 40, 30
// and 20 with positions at 45 and 25 give index 1 with count 1, then index 3 with count 2. A
// position older than all the readings keeps its old link.
void CImportAirborne::AssignReadingIndices() {
    TPositionArray& positions = *m_doc.m_pPositionArray;
    const TReadingArray& readings = *m_doc.m_pReadingArray;
    const int last = positions.GetLastIndex();
    const int lastReading = readings.GetLastIndex();
    int a = 0;
    for (int i = 0; i <= last; ++i) {
        const double t = positions.GetTime(i);
        int b = a;
        while (b <= lastReading && readings.GetTime(b) > t) ++b;
        if (b > lastReading) continue;
        positions.SetReadingIndex(i, b);
        positions.SetReadingCount(i, b - a);
        positions.SetMark(i, last - i);
        a = b;
    }
}

// A T-470A log plots all its channels. A T-460 log plots a channel when one of the first five
// stored readings exceeds 10000 in it, once the factor 1000 that AddReading put in is taken out.
// Other kinds keep the choice they have.
void CImportAirborne::ChoosePlottedChannels() {
    if (m_nKind == kQuendaT470A) {
        m_doc.m_nPlotChannelCount = m_nChannelCount;
        for (int i = 0; i < m_nChannelCount; ++i) m_doc.m_aPlotChannels[i] = i;
    } else if (m_nKind == kQuendaT460) {
        const TReadingArray& readings = *m_doc.m_pReadingArray;
        const int sample = std::min(readings.GetLastIndex(), 4);
        int n = 0;
        for (int c = 0; c < m_nChannelCount; ++c) {
            bool totalField = false;
            for (int r = 0; r <= sample && !totalField; ++r)
                totalField = readings.GetValue(r, c) / 1000.0 > 10000.0;
            if (totalField) m_doc.m_aPlotChannels[n++] = c;
        }
        m_doc.m_nPlotChannelCount = n;
    }
}

// Gives 1 when the log was loaded and 0 on a failure or a cancel; what was stored by then is not
// taken back here. Line records act at once, while fixes and readings wait one record in `held`.
int CImportAirborne::Load(IProgress& progress) {
    m_nChannelCount = 0;
    m_strNoOverlap.clear();
    m_nLinesAssigned = m_nLinesTried = 0;
    ResetGpsPatternChoice();
    if (m_nKind == kQuendaGps) {
        m_doc.SetDocKindByte(2);
        m_doc.m_bGeographic = 1;
    }
    if (m_nKind == kQuendaBase) m_doc.SetDocKindByte(3);

    const std::size_t firstLength = QuendaFirstRecordLength(m_data, m_nKind);
    // A length of 0 has to end the load here, since the estimates below divide by it.
    if (firstLength == 0) {
        ShowMessage("CANNOT FIND END OF LINE");
        return 0;
    }
    const double expected = std::max(1.0, static_cast<double>(m_data.size() / firstLength));
    if (m_nKind == kQuendaLine) {
        m_bLinesStarted = false;
        m_nCursor = m_doc.m_pPositionArray->GetLastIndex();
        // Two different values that are no line numbers, so that nothing is assigned before a
        // start and a stop of the same line have been read.
        m_nCurrentLine = -999;
        m_nStopLine = -1;
    } else {
        PresizeArrays(firstLength);
    }

    int start = 0;
    if (m_nKind == kQuendaGps || m_nKind == kQuendaLine)
        start = std::max(0, m_doc.m_pReadingArray->GetLastIndex());
    m_doc.SetReadingRecords(start);
    m_doc.SetRecords(start);

    char title[128];
    std::snprintf(title, sizeof title, "Loading Quenda NT %s File...",
                  QuendaKindRow(m_nKind).shortName);
    progress.SetTitle(title);
    progress.SetRange(0, 100);

    QuendaRecordReader reader(m_data, m_nKind);
    auto values = std::make_unique<QuendaValues>();
    std::string record;
    long records = 0;
    long accepted = 0;
    int gpsMark = 0;
    // A reading or fix waits for the next one: a lone one out of time order is left out, never
    // used to time, place or correct another. Its values wait in `heldValues`, and the record
    // with them (the GEM300's line mark).
    auto heldValues = std::make_unique<QuendaValues>();
    struct Held {
        double timeCode = 0;
        std::string record;
    };
    const auto keep = [&](const Held& held) {
        if (m_nKind == kQuendaGps) {
            m_doc.SetRecords(m_doc.GetRecords() + 1);
            AddGpsPosition(*heldValues, held.timeCode, gpsMark++);
        } else {
            m_doc.SetReadingRecords(m_doc.GetReadingRecords() + 1);
            m_doc.SetRecords(m_doc.GetRecords() + 1);
            AddReading(*heldValues, held.timeCode);
            if (m_nKind == kQuendaGem300) TakeGemLineMark(held.record, held.timeCode);
        }
    };
    const auto refuse = [this](const Held&, long number, std::string_view text) {
        NoteLoneRecord(m_refused, number, text);
    };
    HeldInTimeOrder<Held> held;
    while (reader.Next(record)) {
        if (records++ % kProgressEvery == 0) {
            progress.SetStatus("Reading line " + std::to_string(records));
            progress.SetPos(
                static_cast<int>(std::min(100.0, 100.0 * static_cast<double>(records) / expected)));
            if (progress.CancelAsked()) return 0;
        }
        if (m_nKind == kQuendaGem300 && IsGemHeaderRecord(record)) {
            TakeGemHeader(record);
            continue;
        }
        std::string fault = IsTextKind(m_nKind) ? ControlByteFault(record) : std::string();
        double seconds = 0;
        const int parsed = fault.empty() ? ParseRecord(record, firstLength, *values, seconds) : 0;
        // The reasons rank in this order: a control byte, a bad stamp after good values, the
        // parser's own words, and last what the raw line shows.
        if (parsed < 0) fault = StampFault(record, *values);
        if (parsed == 0 && fault.empty())
            fault = values->fault.empty() ? UnparsedFault(record) : values->fault;
        if (!fault.empty()) {
            m_refused.Note(records, record, std::move(fault));
            continue;
        }
        // not a record: UnparsedFault names what the line is
        if (parsed == 0) continue;
        ++accepted;
        if (!values->notNumbers.empty()) m_flagged.Note(records, record, values->notNumberReason);
        // The count grows before the held record is stored, so a wider record also widens the one
        // before it, with zeros.
        m_nChannelCount = std::min(std::max(m_nChannelCount, values->count), kMaxChannels);
        // Time codes count tenths of a second: 12.5 s gives 125.
        const double timeCode = seconds * 10.0;
        if (m_nKind == kQuendaLine) {
            TakeLineRecord(*values, timeCode);
            if (m_nAbortLoad) return 0;
            continue;
        }
        // This call may store or refuse the record held before, whose values are still in
        // heldValues. The swap that puts the new values there has to come after it, or a record
        // would be stored with the values of the next.
        held.Next(timeCode, Held{timeCode, m_nKind == kQuendaGem300 ? record : std::string()},
                  records, record, keep, refuse);
        std::swap(values, heldValues);
    }
    // The last record is still waiting and would be lost without this call.
    held.Finish(keep, refuse);

    // A last line without its end was cut where the log stopped being written.
    const std::string_view rest = reader.Rest();
    if (IsTextKind(m_nKind) && rest.find_first_not_of(" \t\r\n") != std::string_view::npos)
        m_refused.Note(records + 1, rest, "it is cut: it has no line end");

    // A GPS log without a fix says so in its own words below.
    if (accepted == 0 && m_nKind != kQuendaGps) {
        m_nChannelCount = 0;
        ShowMessage("Error - No valid readings in this file");
        return 0;
    }
    if (m_nKind == kQuendaGps) {
        TPositionArray& positions = *m_doc.m_pPositionArray;
        const int last = positions.GetLastIndex();
        if (last < 0) {
            m_nChannelCount = 0;
            ShowMessage(
                "Error - No valid GPS readings in this file.\nTo overwrite validation flag "
                "please use File / Options menu");
            return 0;
        }
        // The log runs forwards in time, the document backwards; each slot keeps its own
        // reading link.
        for (int i = 0; i < last - i; ++i) {
            // Swapping whole positions would carry the reading links along, so the links are
            // exchanged first and end up in the slots they came from. With five positions, 0 and 4
            // change places, then 1 and 3, and 2 stays.
            TPosition a = positions.GetAt(i), b = positions.GetAt(last - i);
            // Packed records: their fields are exchanged by value, never by reference.
            const int index = a.GetReadingIndex(), count = a.GetReadingCount();
            a.SetReadingIndex(b.GetReadingIndex());
            a.SetReadingCount(b.GetReadingCount());
            b.SetReadingIndex(index);
            b.SetReadingCount(count);
            positions.SetAt(i, b);
            positions.SetAt(last - i, a);
        }
    } else if (m_nKind == kQuendaLine) {
        // Holds once a line was assigned: what lies after the last line, from the cursor to index
        // 0, is then deleted.
        if (m_nLargestLine >= m_nSmallestLine)
            for (int i = m_nCursor; i >= 0; --i) m_doc.m_pPositionArray->Delete(i);
    } else {
        ReverseReadings(*m_doc.m_pReadingArray);
    }
    ChoosePlottedChannels();
    // Needs the latest-first order, so it has to follow the reversals above.
    AssignReadingIndices();
    progress.SetPos(100);
    return 1;
}

// Says nothing when all the tried lines were assigned, which includes a log without lines; a
// separate text covers the case that none was.
void CImportAirborne::ReportLinesWithoutOverlap() const {
    if (m_nLinesAssigned == m_nLinesTried) return;
    if (m_nLinesAssigned == 0) {
        ShowMessage(
            "No time overlap between positions and line information.\nNo lines added. "
            "Please check data/lines/positions time stamps",
            MsgIcon::Information);
        return;
    }
    ShowMessage("The follwoing lines:\n" + m_strNoOverlap +
                    "\nhave no time overlap with positions and therefore discarded",
                MsgIcon::Information);
}

namespace {

int ImportQuendaLog(SurveyDoc& doc, const std::string&, DocumentLoad& load) {
    std::FILE* file = doc.m_pOpenFile;
    if (!file) return 0;
    std::string data;
    std::rewind(file);
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        data.append(buffer, n);
    const int kind = load.options.loggerFileKind;
    // The reader gets a view of `data`, which therefore has to live until the load is done.
    CImportAirborne reader(doc, data, kind, load.refused, load.flagged);
    const std::unique_ptr<IProgress> progress = MakeImportProgress();
    const int result = reader.Load(*progress);
    reader.ReportLinesWithoutOverlap();
    load.report.channelCount = reader.ChannelCount();
    load.report.sourceName = QuendaKindRow(kind).shortName;
    load.report.sourceName2 = QuendaKindRow(kind).longName;
    load.report.gr800Values24 = reader.HexLayout().values24;
    load.report.gr800LongRecord = reader.HexLayout().longForm != 0;
    return result;
}

// Prepares the document around the given `read`: the save prompt is switched off and the channels
// are selected after a read that worked, and neither happens after a failed one.
int LoadQuendaLog(SurveyDoc& doc, const std::string& path, DocumentLoad& load,
                  const ImporterFn& read) {
    doc.m_bNamedChannels = 0;
    if (!ReadLog(doc, path, load, read, LoggerNaming::LogSet, "ERROR WHILE READING AIRBORNE FILE"))
        return 0;
    doc.m_bNoSavePrompt = 1;
    SelectEveryChannel(doc);
    return 1;
}

}  // namespace

void RegisterQuendaLogImporter() {
    RegisterImporter({
        .key = "quenda",
        .read = ImportQuendaLog,
        .load = LoadQuendaLog,
        .wantsMeanPosition = [](const SurveyDoc& doc,
                                const OpenOptions&) { return !doc.m_bProjected; },
    });
}

}  // namespace tarvex
