#include "views/plots/readings_time_bias.h"

#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "settings/settings.h"

namespace tarvex {

TimeBiasRunState& TimeBiasRun() {
    static TimeBiasRunState state;
    return state;
}

namespace {

double ClockBiasOf(const SurveyDoc& doc) {
    return doc.m_pReadingArray ? doc.m_pReadingArray->m_dClockBias : 0.0;
}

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

TimeBiasDialogStart ReadingsTimeBiasStart(const SurveyDoc& doc, const Settings& s,
                                          const LocalTimeZone& local) {
    const TimeBiasChoice last{
        s.positioning.m_dReadingsLastTimeBias, s.positioning.g_iReadingsClockBiasUnit,
        s.positioning.m_bReadingsUseTimeZone, s.positioning.g_iReadingsTimeZone};
    TimeBiasDialogStart start = StartFrom(doc, last, TimeBiasRun().readingsUtc, local);
    start.applyToPositions = s.positioning.m_bShiftGpsWithReadings;
    return start;
}

void ApplyReadingsTimeBias(const TimeBiasChoice& choice, bool applyToPositions, SurveyDoc& doc,
                           SurveyDoc* gps, Settings& s, const LocalTimeZone& local) {
    const double tenths = TimeOffsetSeconds(choice, local) * 10.0;
    s.positioning.m_bReadingsUseTimeZone = choice.utc;
    if (!choice.utc) {
        s.positioning.m_dReadingsLastTimeBias = choice.bias;
        if (applyToPositions) s.positioning.m_dPositionsLastTimeBias = choice.bias;
    }
    if (doc.m_pReadingArray) doc.m_pReadingArray->m_dClockBias = tenths;
    s.positioning.g_iReadingsClockBiasUnit = choice.unit;
    s.positioning.g_iReadingsTimeZone = choice.zone;
    s.positioning.m_bShiftGpsWithReadings = applyToPositions ? 1 : 0;
    TimeBiasRun().readingsUtc = choice.utc;
    if (applyToPositions && gps && gps->m_pPositionArray) {
        gps->m_pPositionArray->m_dPositionTimeOffset = tenths;
        s.positioning.g_iPositionsClockBiasUnit = choice.unit;
        s.positioning.g_iPositionsTimeZone = choice.zone;
        s.positioning.m_bPositionsUseTimeZone = choice.utc;
    }
}

TimeBiasDialogStart DiurnalParametersStart(const SurveyDoc& doc, const Settings& s,
                                           const LocalTimeZone& local) {
    const TimeBiasChoice last{s.processing.m_dBaseLastTimeBias, s.processing.g_iBaseClockBiasUnit,
                              s.processing.m_bBaseLastZoneChecked, s.processing.g_iBaseTimeZone};
    return StartFrom(doc, last, TimeBiasRun().baseStationUtc, local);
}

void ApplyDiurnalParameters(const TimeBiasChoice& choice, double fieldBias, SurveyDoc& doc,
                            Settings& s, const LocalTimeZone& local) {
    if (doc.m_pReadingArray) {
        doc.m_pReadingArray->m_dFieldBias = fieldBias;
        doc.m_pReadingArray->m_dClockBias = TimeOffsetSeconds(choice, local) * 10.0;
    }
    s.processing.m_bBaseLastZoneChecked = choice.utc;
    if (!choice.utc) s.processing.m_dBaseLastTimeBias = choice.bias;
    s.processing.g_iBaseClockBiasUnit = choice.unit;
    s.processing.g_iBaseTimeZone = choice.zone;
    TimeBiasRun().baseStationUtc = choice.utc;
}

}  // namespace tarvex
