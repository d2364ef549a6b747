// The time offsets the airborne and base-station windows set on their readings: the
// readings' clock bias from a typed bias or a time zone (Time Bias Setup, optionally
// carried over to the time-merged GPS positions), and for a base station also the field
// bias added to its values (Diurnal Parameters). What the dialogs start from and what their
// OK does, without the dialogs.
#pragma once

#include <string>

#include "positioning/gps_time/time_zones.h"

namespace tarvex {

struct PositioningSettings;
struct ProcessingSettings;

class SurveyDoc;

// The UTC boxes are remembered from one OK to the next dialog of the same run only.
struct TimeBiasRunState {
    int readingsUtc = 0;
    int baseStationUtc = 0;
};
TimeBiasRunState& TimeBiasRun();

// What a time-offset dialog shows when it opens.
struct TimeBiasDialogStart {
    double bias = 0;  // the readings' clock bias in the unit
    int unit = kBiasSeconds;
    int zone = 0;
    int utc = 0;
    int applyToPositions = 0;
    std::string lastUsed;
};

// Time Bias Setup of the airborne window ("READINGS TIME OFFSET").
TimeBiasDialogStart ReadingsTimeBiasStart(const SurveyDoc& doc, const PositioningSettings& s,
                                          const LocalTimeZone& local);
// OK: the readings' clock bias (tenths) from the choice; with applyToPositions the GPS
// document's position time offset and the "POSITION TIME OFFSET" group follow. The field
// bias stays. `gps` may be null (only the readings change).
void ApplyReadingsTimeBias(const TimeBiasChoice& choice, bool applyToPositions, SurveyDoc& doc,
                           SurveyDoc* gps, PositioningSettings& s, const LocalTimeZone& local);

// Diurnal Parameters of the base-station window ("BASE_STATION").
TimeBiasDialogStart DiurnalParametersStart(const SurveyDoc& doc, const ProcessingSettings& s,
                                           const LocalTimeZone& local);
// OK: the field bias (display units) and the clock bias from the choice.
void ApplyDiurnalParameters(const TimeBiasChoice& choice, double fieldBias, SurveyDoc& doc,
                            ProcessingSettings& s, const LocalTimeZone& local);

}  // namespace tarvex
