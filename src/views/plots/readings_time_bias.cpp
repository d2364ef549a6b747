/*
 * Moves a time offset between the dialogs, the settings, the readings and, on request, the GPS
 * positions. The two start functions build what a dialog shows from the last stored choice, the
 * bias the readings carry now and the UTC box kept in TimeBiasRun(). The two apply functions write
 * the choice back to those same places, so the next start function sees it. Offsets are kept on
 * the data in tenths of a second.
 */
#include "views/plots/readings_time_bias.h"

#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "settings/positioning_settings.h"
#include "settings/processing_settings.h"

namespace tarvex {

// One instance is created at the first call and handed out by reference, so what an apply function
// writes here lasts until the program ends.
TimeBiasRunState& TimeBiasRun() {
    static TimeBiasRunState state;
    return state;
}

namespace {

double ClockBiasOf(const SurveyDoc& doc) {
    return doc.m_pReadingArray ? doc.m_pReadingArray->m_dClockBias : 0.0;
}

// The bias shown is the one the readings carry now, converted to the last used unit; `last.bias`
// reaches only the last-used text. The two can therefore differ, for example after another
// document is opened.
TimeBiasDialogStart StartFrom(const SurveyDoc& doc, const TimeBiasChoice& last, int utcThisRun,
                              const LocalTimeZone& local) {
    TimeBiasDialogStart start;
    start.unit = last.unit;
    start.zone = last.zone;
    start.utc = utcThisRun;
    start.bias = BiasInUnit(ClockBiasOf(doc), last.unit);
    start.lastUsed = LastUsedText(last, BuildTimeZoneTable(local));
    return start;
}

}  // namespace

TimeBiasDialogStart ReadingsTimeBiasStart(const SurveyDoc& doc, const PositioningSettings& s,
                                          const LocalTimeZone& local) {
    const TimeBiasChoice last{s.m_dReadingsLastTimeBias, s.g_iReadingsClockBiasUnit,
                              s.m_bReadingsUseTimeZone, s.g_iReadingsTimeZone};
    TimeBiasDialogStart start = StartFrom(doc, last, TimeBiasRun().readingsUtc, local);
    start.applyToPositions = s.m_bShiftGpsWithReadings;
    return start;
}

void ApplyReadingsTimeBias(const TimeBiasChoice& choice, bool applyToPositions, SurveyDoc& doc,
                           SurveyDoc* gps, PositioningSettings& s, const LocalTimeZone& local) {
    // Worked out once so that readings and positions shift by the same amount: an offset of 90
    // seconds is stored as 900.
    const double tenths = TimeOffsetSeconds(choice, local) * 10.0;
    s.m_bReadingsUseTimeZone = choice.utc;
    // With a time zone chosen, the remembered typed bias is left alone and survives for later.
    if (!choice.utc) {
        s.m_dReadingsLastTimeBias = choice.bias;
        if (applyToPositions) s.m_dPositionsLastTimeBias = choice.bias;
    }
    if (doc.m_pReadingArray) doc.m_pReadingArray->m_dClockBias = tenths;
    s.g_iReadingsClockBiasUnit = choice.unit;
    s.g_iReadingsTimeZone = choice.zone;
    s.m_bShiftGpsWithReadings = applyToPositions ? 1 : 0;
    TimeBiasRun().readingsUtc = choice.utc;
    if (applyToPositions && gps && gps->m_pPositionArray) {
        gps->m_pPositionArray->m_dPositionTimeOffset = tenths;
        s.g_iPositionsClockBiasUnit = choice.unit;
        s.g_iPositionsTimeZone = choice.zone;
        s.m_bPositionsUseTimeZone = choice.utc;
    }
}

TimeBiasDialogStart DiurnalParametersStart(const SurveyDoc& doc, const ProcessingSettings& s,
                                           const LocalTimeZone& local) {
    // The zone tick stored in the settings goes only into the last-used text; the box itself is
    // set from the run state.
    const TimeBiasChoice last{s.m_dBaseLastTimeBias, s.g_iBaseClockBiasUnit,
                              s.m_bBaseLastZoneChecked, s.g_iBaseTimeZone};
    return StartFrom(doc, last, TimeBiasRun().baseStationUtc, local);
}

void ApplyDiurnalParameters(const TimeBiasChoice& choice, double fieldBias, SurveyDoc& doc,
                            ProcessingSettings& s, const LocalTimeZone& local) {
    if (doc.m_pReadingArray) {
        doc.m_pReadingArray->m_dFieldBias = fieldBias;
        doc.m_pReadingArray->m_dClockBias = TimeOffsetSeconds(choice, local) * 10.0;
    }
    // The settings and the run state take the choice even when the document has no readings.
    s.m_bBaseLastZoneChecked = choice.utc;
    if (!choice.utc) s.m_dBaseLastTimeBias = choice.bias;
    s.g_iBaseClockBiasUnit = choice.unit;
    s.g_iBaseTimeZone = choice.zone;
    TimeBiasRun().baseStationUtc = choice.utc;
}

}  // namespace tarvex
