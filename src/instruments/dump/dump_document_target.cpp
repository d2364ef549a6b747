#include "instruments/dump/dump_document_target.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "instruments/dump/dump_layout.h"
#include "instruments/text/qlx_values.h"
#include "model/containers/field_note_array.h"
#include "model/containers/pause_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/survey_doc.h"
#include "model/load/document_load.h"
#include "positioning/gps_correction_calls.h"
#include "positioning/gps_parsing/nmea_checksum.h"
#include "positioning/gps_parsing/nmea_gga_filter.h"
#include "positioning/gps_parsing/nmea_position.h"
#include "positioning/gps_parsing/parse_gps_line.h"
#include "settings/document_settings.h"
#include "settings/positioning_settings.h"

namespace tarvex {

DumpDocumentTarget::DumpDocumentTarget(SurveyDoc& doc, const OpenOptions& open)
    : m_doc(doc), m_open(open), m_records(doc, open) {}

void DumpDocumentTarget::SetSetupBlock(const uint8_t* setup, int baseYear) {
    std::memcpy(m_doc.m_abySetup, setup, sizeof m_doc.m_abySetup);
    m_doc.m_nBaseYear = static_cast<int16_t>(baseYear);
}

void DumpDocumentTarget::Reserve(long readings) {
    // One slot to spare: a container grows once its last slot is taken, which for a big dump
    // would copy both arrays again at the very last reading.
    const int n = static_cast<int>(readings);
    m_doc.m_pReadingArray->SetCapacity(n + 1);
    m_doc.m_pSensorArray->SetCapacity(2 * n + 1);
}

bool DumpDocumentTarget::SerialChannelReadings() const {
    return m_doc.m_nSerialChannel >= 0 && m_doc.m_nSerialValues > 0;
}

long DumpDocumentTarget::ReadingCount() const { return m_doc.m_pReadingArray->GetLastIndex() + 1; }

bool DumpDocumentTarget::AddReading(double time, int32_t value1, int32_t value2) {
    // Readings come from the selected serial channel instead, or only the positions are
    // wanted from an auxiliary survey load.
    if (SerialChannelReadings() || m_qlxMode == 2) return true;
    if (m_open.auxiliary && m_open.asSurvey) return true;
    const double values[3] = {static_cast<double>(value1), static_cast<double>(value2),
                              static_cast<double>(value2) - value1};
    TReading reading(m_doc.m_pSensorArray.get(), 0, 3, values, time, -1);
    reading.SetUserFlag(-1);
    return m_doc.m_pReadingArray->Add(reading) >= 0 && m_doc.m_pReadingArray->IsOk();
}

bool DumpDocumentTarget::AddMark(const dump::MarkRecord& mark, double time, bool simpleMode) {
    // GPS texts that follow take their line and mark from it, also when the mark itself is
    // not wanted.
    m_records.m_nLine = mark.line;
    m_records.m_nMark = mark.mark;
    m_records.m_byPositionFlags = mark.flag;
    if (m_open.gpsTrack) return true;
    if (m_open.auxiliary && !m_open.asSurvey) return true;
    TReadingArray& readings = *m_doc.m_pReadingArray;
    TPositionArray& positions = *m_doc.m_pPositionArray;
    const int readingIndex = readings.GetLastIndex();
    const int previous =
        positions.GetLastIndex() >= 0 ? positions.GetReadingIndex(positions.GetLastIndex()) : -1;
    // The instrument did not time the mark: it takes the time of the reading read just before
    // it, as a station file's mark does.
    if (!(mark.flag & 4)) time = m_records.UntimedMarkTime(readingIndex, time);
    const double x = simpleMode ? mark.line * 100.0 : mark.x;
    const double y = simpleMode ? mark.mark * 100.0 : mark.y;
    TPosition position(0, mark.flag, x, y, mark.line, mark.mark, time, readingIndex,
                       readingIndex - previous, 0, 0.0f, 0.0f, 0.0);
    return positions.Add(position) >= 0 && positions.IsOk();
}

void DumpDocumentTarget::AddPause(int type, double time) {
    m_records.m_byPauseTag = static_cast<uint8_t>(type);
    m_records.m_dPauseTime = time;
    m_records.AddPause();
}

void DumpDocumentTarget::AddNote(const dump::TextRecord& note, double time) {
    char text[sizeof note.text];
    std::memcpy(text, note.text, sizeof text);
    text[note.length] = '\0';
    m_records.m_dTextTime = time;
    char first[8] = {};
    std::sscanf(text, "%7s", first);
    if (std::strcmp(first, "TRSV") == 0) {
        if (SerialChannelReadings()) return;
        double geometry[4];
        if (std::sscanf(text, "%*s%lf%lf%lf%lf", &geometry[0], &geometry[1], &geometry[2],
                        &geometry[3]) == 4) {
            m_records.AddGeometryNote(geometry);
            return;
        }
    }
    m_records.AddFieldNote(text);
}

// A resistivity receiver on channel 0 sends its readings as serial texts. Whether it did is
// decided on the first such text: more than two numbers make the dump a QL-X survey, whose
// readings are these texts (the magnetometer readings met so far are dropped).
bool DumpDocumentTarget::AddSerialQlxReading(const dump::TextRecord& text, double time,
                                             std::string& notNumber) {
    char copy[sizeof text.text];
    std::memcpy(copy, text.text, sizeof copy);
    double values[kMaxQlxValues];
    if (m_qlxMode == 0) {
        if (m_open.qlxValueCount > 0) {
            m_qlxMode = 2;
            m_doc.m_nQlxChannels = m_open.qlxValueCount + 2;
            m_doc.m_nQlxValues = m_open.qlxValueCount;
        } else if (m_doc.m_abySetup[dump::setup::kResistivity]) {
            const int n = ParseQlxValues(copy, values);
            if (n > 2) {
                m_doc.m_pReadingArray = std::make_unique<TReadingArray>();
                m_qlxMode = 2;
                m_doc.m_nQlxChannels = n + 2;
                m_doc.m_nQlxValues = n;
            } else {
                m_qlxMode = 1;
            }
            std::memcpy(copy, text.text, sizeof copy);
        } else {
            m_qlxMode = 1;
        }
    }
    if (m_qlxMode != 2) return false;
    bool flagged[kMaxQlxValues];
    const int n = ParseQlxValues(copy, values, flagged, &notNumber);
    for (int i = 0; i < n; ++i) values[i] *= 1000.0;
    TReading reading(m_doc.m_pSensorArray.get(), 0, n, values, time, -1);
    // A value that is not a number is kept flagged, never as a reading of 0.
    for (int i = 0; i < n; ++i)
        if (flagged[i]) reading.FlagValue(i);
    m_doc.m_pReadingArray->Add(reading);
    return true;
}

SerialTextOutcome DumpDocumentTarget::AddSerialText(const dump::TextRecord& text, double time) {
    std::string notNumber;
    if (text.channel == 0 && m_doc.m_nSerialValues == 0 &&
        AddSerialQlxReading(text, time, notNumber))
        return {.refused = {}, .flagged = notNumber};
    // The text as the station file would hold it: it ends at its first line end.
    std::string line(text.view());
    line.resize(std::min(line.size(), line.find_first_of("\r\n")));
    std::string fault;
    if (m_open.gpsTrack)
        fault = AddGpsText(line, time);
    else
        NoteGpsPresence(line);
    if (SerialChannelReadings() && text.channel == m_doc.m_nSerialChannel)
        return {.refused = fault,
                .flagged = m_records.AddSerialValues(line, time, m_records.AppendSerialText(line))};
    return {.refused = fault, .flagged = {}};
}

void DumpDocumentTarget::NoteGpsPresence(const std::string& text) {
    if (m_doc.m_bHasGps) return;
    if (AppPositioningSettings().m_bUseRegexForGps) {
        if (GpsPatterns().isGpsLine && GpsPatterns().isGpsLine(text)) m_doc.m_bHasGps = 1;
    } else if (text.find("$GP") != std::string::npos || text.find("$PT") != std::string::npos ||
               text.find("GGA") != std::string::npos) {
        m_doc.m_bHasGps = 1;
    }
}

std::string DumpDocumentTarget::AddGpsText(const std::string& text, double time) {
    std::snprintf(m_records.m_szText, sizeof m_records.m_szText, "%s", text.c_str());
    m_records.m_dTextTime = time;
    if (!m_doc.m_pGpsDiff || m_open.auxiliary) return m_records.AddGpsText();
    // A sentence the table would correct is read first: a damaged one is refused, never
    // passed over as one the table cannot correct.
    if (!AppPositioningSettings().m_bUseRegexForGps && NotGgaOrGgkSentence(text) == 0)
        if (std::string damage = ReadGgaSentence(text).Damage(); !damage.empty()) return damage;
    AddCorrectedGpsPosition();
    return {};
}

// With a correction table only corrected positions are taken: a sentence the table cannot
// correct gives none.
void DumpDocumentTarget::AddCorrectedGpsPosition() {
    CGpsDiff& table = *m_doc.m_pGpsDiff;
    const GpsCorrectionCalls& correction = GpsCorrection();
    char* sentence = m_records.m_szText;
    double x = 0, y = 0, altitude = 0;
    if (AppPositioningSettings().m_bUseRegexForGps) {
        TGpsFix fix;
        const unsigned want =
            TGpsFix::kLongitude | TGpsFix::kLatitude | TGpsFix::kAltitude | TGpsFix::kTime;
        if (!ParseGpsLine(sentence, fix, want) || !correction.GetCorrection ||
            !correction.GetCorrection(table, fix.hour, fix.minute, fix.second, &fix.longitude,
                                      &fix.latitude))
            return;
        x = fix.longitude * 100.0;
        y = fix.latitude * 100.0;
        altitude = fix.altitude;
    } else {
        if (!std::strchr(sentence, '$') || !ValidateNmeaSentence(sentence) ||
            NotGgaOrGgkSentence(sentence) != 0)
            return;
        if (!correction.CorrectGgaLine ||
            !correction.CorrectGgaLine(table, sentence, sizeof m_records.m_szText))
            return;
        if (std::sscanf(sentence, "%lf%lf", &x, &y) != 2) return;
        x *= 100.0;
        y *= 100.0;
    }
    m_records.AddGpsFix(x, y, altitude);
}

void DumpDocumentTarget::SetSampleInterval(double seconds) {
    m_doc.m_dSampleInterval = seconds;
    AppDocumentSettings().g_dSampleInterval = seconds;
}

}  // namespace tarvex
