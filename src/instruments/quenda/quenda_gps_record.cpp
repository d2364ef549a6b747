/*
 * Recognises GPS records in a logger's file and takes a fix out of them, in one of two ways that a
 * setting chooses: the program's GPS patterns or the GGA and GGK reader here. Both ways deliver
 * the same five values in the same order and leave either the texts or the places of date and
 * time. The units of latitude and longitude differ between the two, so code that uses the values
 * must look at the same setting.
 */
#include "instruments/quenda/quenda_gps_record.h"

#include "import/stamp_walk_back.h"
#include "positioning/gps_parsing/nmea_checksum.h"
#include "positioning/gps_parsing/nmea_position.h"
#include "positioning/gps_parsing/parse_gps_line.h"
#include "settings/positioning_settings.h"

namespace tarvex {
namespace {

// The record without its last character (the LF that ended it).
std::string WithoutLast(const std::string& record) {
    return record.empty() ? record : record.substr(0, record.size() - 1);
}

void TakeFix(QuendaValues& out, double latitude, double longitude, double quality, double dilution,
             double altitude) {
    out.count = 0;
    for (double v : {latitude, longitude, quality, dilution, altitude}) out.Add(v);
}

// Longitudes above 180 degrees are turned to the western side: in degrees x 100, 27550 becomes
// -8450. A date and time that the pattern itself delivers win over the logger's stamp.
int ParseByPattern(const std::string& record, QuendaValues& out) {
    TGpsFix fix;
    if (!ParseGpsLine(record, fix, TGpsFix::kAll)) return 0;
    while (fix.longitude > 18000) fix.longitude -= 36000;
    TakeFix(out, fix.latitude, fix.longitude, fix.quality, fix.hdop, fix.altitude);
    if (!fix.dateText.empty() && !fix.timeText.empty()) {
        out.dateText = fix.dateText;
        out.timeText = fix.timeText;
        return 1;
    }
    // A pattern of the sentence alone: the logger's stamp after it gives the time.
    out.datePos = WalkBackToStampField(record, '/');
    out.timePos = WalkBackToStampField(record, ':');
    return out.datePos != std::string::npos && out.timePos != std::string::npos;
}

int ParseOwn(const std::string& record, QuendaValues& out) {
    std::string text = WithoutLast(record);
    // Characters 1 and 2 are left open, so the sentence may come from any talker: $GPGGA and
    // $GNGGA both pass.
    const bool gga = text.size() > 6 && text[0] == '$' && text.compare(3, 3, "GGA") == 0;
    const bool ggk = !gga && text.find("GGK") != std::string::npos;
    if (!gga && !ggk) return 0;
    out.datePos = WalkBackToStampField(text, '/');
    out.timePos = WalkBackToStampField(text, ':');
    if (out.datePos == std::string::npos || out.timePos == std::string::npos) return 0;
    // The sentence alone goes to the field reader; the stamp stays in the record.
    const std::size_t blank = text.rfind(' ', out.datePos);
    const std::string sentence = text.substr(0, blank == std::string::npos ? out.datePos : blank);
    return ReadGgaSentence(sentence).Match(
        [&](const TGgaFields& f) {
            TakeFix(out, f.latitude, f.longitude, f.quality, f.dop, f.height);
            return 1;
        },
        [] { return 0; },
        [&](const std::string& why) {
            // The reader's reason travels in `fault`, and the log load notes the record as refused
            // with it.
            out.fault = why;
            return 0;
        });
}

}  // namespace

int ParseQuendaGpsRecord(const std::string& record, QuendaValues& out) {
    return AppPositioningSettings().m_bUseRegexForGps ? ParseByPattern(record, out)
                                                      : ParseOwn(record, out);
}

int IsQuendaGpsLine(const std::string& record) {
    if (AppPositioningSettings().m_bUseRegexForGps) return IsGpsLine(record);
    const bool sentence =
        record.compare(0, 3, "$GP") == 0 ||
        (record.compare(0, 3, "$PT") == 0 && record.find("GGK,") != std::string::npos) ||
        (record.size() > 6 && record[0] == '$' && record.compare(3, 3, "GGA") == 0);
    if (!sentence) return 0;
    if (!ValidateNmeaSentence(WithoutLast(record))) return 0;
    // For the stamp the presence of a slash and a colon is enough here; the record parsers look up
    // the places of its fields.
    return record.find('/') != std::string::npos && record.find(':') != std::string::npos;
}

}  // namespace tarvex
