/*
 * Stores the records of a station file in the document: readings, positions, pauses, notes, GPS
 * fixes and serial texts. The parsed fields wait in members (values, flags, times, line and mark)
 * that must be filled before the matching Add method is called. Each record is tied to the last
 * reading and position already stored, so the calls must come in file order. The auxiliary and
 * asSurvey options decide which kinds of record are kept. Methods that parse text hand back a
 * reason for what they couldn't read, and an empty string means there is nothing to report.
 */
#include "instruments/station/t430_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "instruments/text/qlx_values.h"
#include "model/containers/field_note_array.h"
#include "model/containers/pause_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/survey_doc.h"
#include "model/load/document_load.h"
#include "model/numeric/trunc_to_int.h"
#include "platform/scan_numbers.h"
#include "platform/token_numbers.h"
#include "positioning/gps_parsing/nmea_checksum.h"
#include "positioning/gps_parsing/nmea_gga_filter.h"
#include "positioning/gps_parsing/nmea_position.h"
#include "positioning/gps_parsing/parse_gps_line.h"
#include "settings/positioning_settings.h"

namespace tarvex {

namespace {

int PatternIsGpsLine(std::string_view text) { return IsGpsLine(text); }

// Returns 1 with all three outputs set, or 0 with none of them touched. The fix must yield
// longitude, latitude and altitude together.
int PatternParseGpsLine(std::string_view text, double* longitude100, double* latitude100,
                        double* altitude) {
    TGpsFix fix;
    if (!ParseGpsLine(text, fix, TGpsFix::kLongitude | TGpsFix::kLatitude | TGpsFix::kAltitude))
        return 0;
    *longitude100 = fix.longitude;
    *latitude100 = fix.latitude;
    *altitude = fix.altitude;
    return 1;
}

}  // namespace

// Returns the table by reference, so a caller can put other functions in it; a null parseGpsLine
// makes the pattern paths below store no fix.
GpsPatternParsing& GpsPatterns() {
    static GpsPatternParsing parsing{PatternIsGpsLine, PatternParseGpsLine};
    return parsing;
}

namespace {

bool UseGpsPatterns() { return AppPositioningSettings().m_bUseRegexForGps != 0; }

// A text that is no GGA or GGK sentence holds no fix; a sentence's checksum is still counted
// for the import's checksum warning.
bool OtherSentence(const char* text) {
    if (NotGgaOrGgkSentence(text) == 0) return false;
    (void)ValidateNmeaSentence(text);
    return true;
}

// Runs of blanks and tabs count as one separator, so no token is empty: "7  8" with a trailing tab
// gives two tokens.
std::vector<std::string> BlankTabTokens(const char* text) {
    std::vector<std::string> tokens;
    const char* p = text;
    while (*p) {
        while (*p == ' ' || *p == '\t') ++p;
        // Trailing blanks end here; without this check they would add an empty last token and
        // shift the positions counted from the end.
        if (!*p) break;
        const char* start = p;
        while (*p && *p != ' ' && *p != '\t') ++p;
        tokens.emplace_back(start, static_cast<std::size_t>(p - start));
    }
    return tokens;
}

}  // namespace

T430Records::T430Records(SurveyDoc& doc, const OpenOptions& open) : m_doc(doc), m_open(open) {
    // The serial settings are copied once, so changing them in the document later has no effect on
    // a running import.
    m_nSerialChannel = doc.m_nSerialChannel;
    m_nSerialValues = doc.m_nSerialValues;
    m_awChannelIndices = doc.m_awSerialChannels;
}

int T430Records::LastReadingIndex() const { return m_doc.m_pReadingArray->GetLastIndex(); }
int T430Records::LastPositionIndex() const { return m_doc.m_pPositionArray->GetLastIndex(); }

int T430Records::ReadingsSinceLastPosition(int readingIndex) const {
    const int last = LastPositionIndex();
    // Without a position the count starts from -1, since indices begin at 0: reading index 4 then
    // gives 5 readings. With the last position at reading 4, index 7 gives 3. Callers must ask
    // before they add the new position, which would otherwise be taken as the previous one.
    const int previous = last >= 0 ? m_doc.m_pPositionArray->GetAt(last).GetReadingIndex() : -1;
    return readingIndex - previous;
}

void T430Records::CountReading() { m_doc.SetReadingRecords(m_doc.GetReadingRecords() + 1); }
void T430Records::CountRecord() { m_doc.SetRecords(m_doc.GetRecords() + 1); }

// Every reading stored by this class passes through here. A null flagged means that no value is
// flagged; rawOffset is the place of the reading's text in the serial text file, or -1 for none.
// Returns false when the reading was not stored.
bool T430Records::AppendValues(int count, const double* values, const bool* flagged, double time,
                               int32_t rawOffset) {
    TReading reading(m_doc.m_pSensorArray.get(), 0, count, values, time, rawOffset);
    // Checked after the reading is built, because building it works with the sensor array.
    if (!m_doc.m_pSensorArray->IsOk()) return false;
    if (flagged)
        for (int c = 0; c < count; ++c)
            if (flagged[c]) reading.FlagValue(c);
    return m_doc.m_pReadingArray->Add(reading) != 0;
}

bool T430Records::AddReading() {
    // The counts cover records read, not readings stored, so they rise before the early return
    // below.
    CountReading();
    CountRecord();
    if (m_open.auxiliary && m_open.asSurvey) return true;
    // The third channel is the second value minus the first: 50000 and 50012 give 12. It is
    // flagged when either of them is, as the difference then means nothing.
    const double values[3] = {m_adValues[0], m_adValues[1], m_adValues[1] - m_adValues[0]};
    const bool either = m_anValueFlags[0] || m_anValueFlags[1];
    const bool flagged[3] = {m_anValueFlags[0] != 0, m_anValueFlags[1] != 0, either};
    return AppendValues(3, values, flagged, m_dReadingTime, -1);
}

double T430Records::UntimedMarkTime(int readingIndex, double ownTime) {
    // Set for any untimed mark, even one that has no reading before it and keeps its own time.
    m_doc.m_bPositionTimesFromReadings = 1;
    // The reading read just before the mark shares its time: in the instrument's files newest
    // first it stands just above the mark line, and the mark's position is anchored to it.
    // The file's first record has none, and keeps the time written with it.
    return readingIndex >= 0 ? m_doc.m_pReadingArray->GetTime(readingIndex) : ownTime;
}

void T430Records::AddPosition() {
    // An auxiliary file gives positions only when it is opened as a survey, the reverse of
    // AddReading, which drops its readings in that case.
    if (m_open.auxiliary && !m_open.asSurvey) return;
    const int readingIndex = LastReadingIndex();
    // Taken before the Add below, so that it measures from the previous position.
    const int since = ReadingsSinceLastPosition(readingIndex);
    CountRecord();
    double time = m_dPositionTime;
    // Bit 4 set means that the mark has a time of its own; otherwise the last reading lends its
    // time.
    if (!(m_byPositionFlags & 4)) time = UntimedMarkTime(readingIndex, m_dPositionTime);
    const double x = m_bSimple ? m_nLine * 100.0 : m_dX;
    const double y = m_bSimple ? m_nMark * 100.0 : m_dY;
    m_doc.m_pPositionArray->Add(TPosition(0, m_byPositionFlags, x, y, m_nLine, m_nMark, time,
                                          readingIndex, since, 0, 0.0f, 0.0f, 0.0));
}

void T430Records::AddPause() {
    if (m_open.auxiliary) return;
    const int position = LastPositionIndex();
    // A pause before the first position gets line -1 and position index -1.
    const int line = position >= 0 ? m_doc.m_pPositionArray->GetAt(position).GetLine() : -1;
    m_doc.m_pPauseArray->Add(
        TPause(line, m_dPauseTime, position, LastReadingIndex(), m_byPauseTag));
}

// Exactly one of text and geometry is given: a text goes to the field notes, four geometry numbers
// go to the line notes. A null text means geometry is read, so it must then point to four values.
void T430Records::AddNote(const std::string* text, const double* geometry) {
    const int position = LastPositionIndex();
    // The note keeps the place it was read at, after the last reading and position read, whatever
    // its time: a save writes it back there, so that it moves at no save.
    const int reading = LastReadingIndex();
    const int line = position >= 0 ? m_doc.m_pPositionArray->GetAt(position).GetLine() : -1;
    TFieldNote note(line, m_dTextTime, position, reading, TPause::kNoteTag);
    if (text) {
        note.SetText(text->c_str());
        m_doc.m_pFieldNoteArray->Add(note);
    } else {
        note.SetGeometry(geometry[0], geometry[1], geometry[2], geometry[3], 0, 0);
        m_doc.m_pLineNoteArray->Add(note);
    }
}

void T430Records::AddFieldNote(const std::string& text) { AddNote(&text, nullptr); }
void T430Records::AddGeometryNote(const double geometry[4]) { AddNote(nullptr, geometry); }

// Chooses by the way the file is opened: auxiliary as a survey stores raw fixes, a main file
// stores fixes tied to its readings, and any other auxiliary file stores none.
std::string T430Records::AddGpsText() {
    if (m_open.asSurvey && m_open.auxiliary) return AddGpsPositionRaw();
    if (!m_open.auxiliary) return AddGpsPosition();
    return {};
}

std::string T430Records::AddGpsPosition() {
    if (UseGpsPatterns()) {
        double longitude = 0, latitude = 0, altitude = 0;
        // Coordinates are cut to whole hundred-thousandths here: 12.3456789 is stored as 1234567.
        // The raw variant keeps the fraction.
        if (GpsPatterns().parseGpsLine &&
            GpsPatterns().parseGpsLine(m_szText, &longitude, &latitude, &altitude))
            AddGpsFix(TruncToInt(longitude * 100000.0), TruncToInt(latitude * 100000.0), altitude);
        return {};
    }
    if (OtherSentence(m_szText)) return {};
    const bool ggk = std::strstr(m_szText, "GGK") != nullptr;
    // The three handlers below answer a fix, a sentence without one, and a faulty sentence; only
    // the last returns a reason.
    return ReadGgaSentence(m_szText, QualityZero::kNoFix)
        .Match(
            [&](const TGgaFields& f) {
                // The height of a GGK sentence is not its position's altitude.
                AddGpsFix(NmeaToTenMillionths(f.longitude), NmeaToTenMillionths(f.latitude),
                          ggk ? 0.0 : f.height);
                return std::string();
            },
            [] { return std::string(); }, [](const std::string& why) { return why; });
}

void T430Records::AddGpsFix(double x, double y, double altitude) {
    // A fix is stored under the current line and mark, so it is dropped and not counted until a
    // line number is known.
    if (m_nLine < 0) return;
    // Bit 1 is cleared in the member and not in a copy, so it stays clear for later positions
    // until the flags are set again.
    m_byPositionFlags &= static_cast<uint8_t>(~1u);
    const int readingIndex = LastReadingIndex();
    const int since = ReadingsSinceLastPosition(readingIndex);
    m_doc.m_pPositionArray->Add(TPosition(0, m_byPositionFlags, x, y, m_nLine, m_nMark, m_dTextTime,
                                          readingIndex, since, 0, 0.0f, 0.0f, altitude));
    CountRecord();
}

// Unlike AddGpsFix, this needs no line number, counts no record and ties the fix to no reading
// (index and count are 0); in exchange it keeps the quality and dop.
void T430Records::AddRawGpsFix(double x, double y, int quality, double dop, double altitude) {
    m_byPositionFlags &= static_cast<uint8_t>(~1u);
    m_doc.m_pPositionArray->Add(TPosition(0, m_byPositionFlags, x, y, m_nLine, m_nMark, m_dTextTime,
                                          0, 0, quality, static_cast<float>(dop), 0.0f, altitude));
}

std::string T430Records::AddGpsPositionRaw() {
    if (UseGpsPatterns()) {
        double longitude = 0, latitude = 0, ignored = 0;
        // The pattern parser gives no quality or dop, and its altitude is ignored, so all three
        // are stored as 0.
        if (GpsPatterns().parseGpsLine &&
            GpsPatterns().parseGpsLine(m_szText, &longitude, &latitude, &ignored))
            AddRawGpsFix(longitude * 100000.0, latitude * 100000.0, 0, 0, 0);
        return {};
    }
    if (OtherSentence(m_szText)) return {};
    return ReadGgaSentence(m_szText).Match(
        [&](const TGgaFields& f) {
            AddRawGpsFix(NmeaToDegrees100(f.longitude) * 100000.0,
                         NmeaToDegrees100(f.latitude) * 100000.0, static_cast<int>(f.quality),
                         f.dop, f.height);
            return std::string();
        },
        [] { return std::string(); }, [](const std::string& why) { return why; });
}

// Reads a serial line that ends in time, date, one more token and the channel number. Returns
// false, with fault set, only for a channel that is not a number; a line that is too short,
// belongs to another channel or has no readable time is passed over with true and is not counted.
bool T430Records::AddSerialChannelReading(const char* text, std::string& fault,
                                          std::string& notNumber) {
    std::vector<std::string> tokens = BlankTabTokens(text);
    // Four tokens close the line, so at least five are needed for any serial text to stand before
    // them.
    if (tokens.size() <= 4) return true;
    const std::size_t n = tokens.size();
    // A channel number that is not a number is never channel 0 or its leading digits.
    const std::optional<int> channel = FileInteger(tokens[n - 1]);
    if (!channel) {
        fault = NotNumberReason("serial channel", tokens[n - 1]);
        return false;
    }
    if (*channel != m_nSerialChannel) return true;
    // Copies, because the time parser takes writable buffers and the tokens are to stay as they
    // were read.
    std::string timeText = tokens[n - 4], dateText = tokens[n - 3];
    double time = 0;
    if (!ParseStationTime(timeText.data(), dateText.data(), m_doc.m_nBaseYear, &time)) return true;

    // The serial text is what stands before the time token.
    const char* timeAt = text;
    // Steps over the n - 4 text tokens in the original line, which keeps the spacing between them.
    // For "12.5 7 10:20:30 DATE 1 2", n is 6, two tokens are skipped and the serial text is "12.5
    // 7".
    for (std::size_t skipped = 0; skipped + 4 < n; ++skipped) {
        while (*timeAt == ' ' || *timeAt == '\t') ++timeAt;
        while (*timeAt && *timeAt != ' ' && *timeAt != '\t') ++timeAt;
    }
    std::string serial(text, static_cast<std::size_t>(timeAt - text));
    while (!serial.empty() && (serial.back() == ' ' || serial.back() == '\t')) serial.pop_back();
    const std::size_t lead = serial.find_first_not_of(" \t");
    serial.erase(0, lead == std::string::npos ? serial.size() : lead);

    // The text is written first because the reading stores its offset; a failed write gives -1 and
    // the reading is still added.
    const int32_t offset = AppendSerialText(serial);
    CountReading();
    CountRecord();
    notNumber = AddSerialValues(serial, time, offset);
    return true;
}

void T430Records::KeepSerialText(const char* record, int readingIndex, int positionIndex) {
    if (m_open.auxiliary) return;
    std::vector<TSerialText>& texts = m_doc.m_aSerialTexts;
    // A text without a readable time keeps to the one before it.
    StationTextRecord parsed;
    // Before any text has been kept, an unreadable time becomes minus infinity, which comes before
    // every real time.
    double time = texts.empty() ? -HUGE_VAL : texts.back().m_dTime;
    if (ParseTextRecord(record, m_doc.m_nBaseYear, parsed)) time = parsed.time;
    texts.push_back({readingIndex, positionIndex, time, record});
}

// Writes a 32-bit length followed by the bytes, and returns the offset of the length. Returns -1
// when the document has no serial text file or the write fails.
int32_t T430Records::AppendSerialText(const std::string& serial) {
    std::FILE* file = m_doc.m_pSerialTextFile;
    if (!file) return -1;
    // Goes to the end each time, so the append does not depend on where the file was last read or
    // written.
    std::fseek(file, 0, SEEK_END);
    const long at = std::ftell(file);
    const int32_t length = static_cast<int32_t>(serial.size());
    if (at >= 0 && std::fwrite(&length, sizeof length, 1, file) == 1 &&
        std::fwrite(serial.data(), 1, serial.size(), file) == serial.size())
        return static_cast<int32_t>(at);
    return -1;
}

std::string T430Records::AddSerialValues(const std::string& serial, double time, int32_t offset) {
    if (m_open.auxiliary && m_open.asSurvey) return {};
    // The cap keeps a large setting within the station limit, and the max below turns a negative
    // one into 0 before the unsigned cast.
    const int wanted = m_nSerialValues < kMaxStationValues ? m_nSerialValues : kMaxStationValues;
    const TextNumbers found =
        ScanTextNumbers(serial, static_cast<std::size_t>(std::max(wanted, 0)));
    std::vector<std::size_t> indices;
    // Without a channel selection the numbers are taken in text order. With one, its zero-based
    // indices choose and reorder them: 2, 0 on "10 20 30" selects 30, then 10.
    if (m_awChannelIndices.empty()) {
        for (std::size_t i = 0; i < found.values.size(); ++i) indices.push_back(i);
    } else {
        for (int index : m_awChannelIndices) {
            if (indices.size() == static_cast<std::size_t>(kMaxStationValues)) break;
            // A negative index is turned into one past the last number, so that it ends as a
            // flagged value and keeps its channel's place.
            indices.push_back(index >= 0 ? static_cast<std::size_t>(index) : found.values.size());
        }
    }
    // A selected number the text lacks, or that is not a number, is a flagged value in its
    // place, never 0 or its leading digits.
    std::vector<double> values(indices.size(), 0.0);
    // A plain bool array, since vector<bool> can't supply the bool pointer that AppendValues
    // takes. The trailing parentheses start every flag as false.
    std::unique_ptr<bool[]> flagged(new bool[std::max<std::size_t>(indices.size(), 1)]());
    std::string why;
    for (std::size_t k = 0; k < indices.size(); ++k) {
        if (const std::optional<double> value = found.At(indices[k])) {
            // Values are stored in thousandths: 12.5 becomes 12500.
            values[k] = *value * 1000.0;
            continue;
        }
        flagged[k] = true;
        // Only the first fault is reported; it numbers values from 1 in selection order, not by
        // their place in the text.
        if (why.empty()) why = found.Fault(indices[k], "value " + std::to_string(k + 1));
    }
    AppendValues(static_cast<int>(values.size()), values.data(), flagged.get(), time, offset);
    return why;
}

// Returns 0 for a text that can hold values with flags, else -1. The first text that settles the
// question fixes m_nQlxMode for the rest of the import: 2 means that serial texts are the
// readings, 1 that they are not. After that only the final '0' is checked.
int T430Records::DetectQlxText(const char* text) {
    std::string copy(text);
    while (!copy.empty() && (copy.back() == ' ' || copy.back() == '\t')) copy.pop_back();
    if (copy.empty() || copy.back() != '0') return -1;
    if (m_nQlxMode != 0) return 0;
    // A value count given with the open options settles the mode without looking at the values,
    // and leaves the readings stored so far in place.
    if (m_open.qlxValueCount) {
        m_nQlxMode = 2;
        m_doc.m_nQlxChannels = m_open.qlxValueCount + 2;
        m_doc.m_nQlxValues = m_open.qlxValueCount;
        return 0;
    }
    // The last colon stands before the seconds, and hh:mm with the blank before it takes the six
    // characters ahead of it. In "1.5 0 2.5 0 10:20:30" the colon is at 17, so the first 11
    // characters, "1.5 0 2.5 0", are kept.
    const std::size_t colon = copy.rfind(':');
    if (colon == std::string::npos || colon <= 6) return -1;
    copy.resize(colon - 6);
    double values[kMaxQlxValues];
    const int count = ParseQlxValues(copy.data(), values);
    // No values leaves the mode open, so a later text can still decide it.
    if (count == 0) return -1;
    if (count > 2) {
        m_nQlxMode = 2;
        // The serial texts are the survey: what was read as readings so far is dropped.
        m_doc.m_pReadingArray = std::make_unique<TReadingArray>();
        m_doc.m_nQlxChannels = count + 2;
        m_doc.m_nQlxValues = count;
    } else {
        m_nQlxMode = 1;
    }
    return 0;
}

// Stores a serial text as a multi-value reading and returns whether it was stored. Detection must
// come first, as it may set the mode and replace the reading array. Neither the reading nor the
// record count is raised here.
bool T430Records::AddSerialQlxReading(const char* text, std::string& notNumber) {
    if (DetectQlxText(text) != 0 || m_nQlxMode != 2) return false;
    StationTextRecord record;
    if (!ParseTextRecord(text, m_doc.m_nBaseYear, record)) return false;
    double values[kMaxQlxValues];
    bool flagged[kMaxQlxValues];
    const int count = ParseQlxValues(record.text.data(), values, flagged, &notNumber);
    for (int i = 0; i < count; ++i) values[i] *= 1000.0;
    return AppendValues(count, values, flagged, record.time, -1);
}

// Returns false, with fault set, only when the record can't be parsed; by then it has been
// counted. notNumber can be filled for a record that is still stored.
bool T430Records::AddQlxReading(const char* recordText, std::string& fault,
                                std::string& notNumber) {
    CountReading();
    CountRecord();
    if (m_open.auxiliary && m_open.asSurvey) return true;
    auto record = std::make_unique<StationQlxRecord>();
    if (!ParseQlxRecord(recordText, *record, &fault)) return false;
    notNumber = record->notNumberReason;
    for (int i = 0; i < record->count; ++i) record->values[i] *= 1000.0;
    // A reading the document could not store ends the import (Load checks the containers).
    if (!AppendValues(record->count, record->values, record->flagged, m_dReadingTime, -1))
        return true;
    // Set only after the reading is stored, so a failed record leaves the document's counts alone.
    // Four values give six channels, the same two extra as in DetectQlxText.
    m_doc.m_nQlxChannels = record->count + 2;
    m_doc.m_nQlxValues = record->count;
    return true;
}

}  // namespace tarvex
