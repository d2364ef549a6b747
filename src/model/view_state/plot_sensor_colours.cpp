/*
 * Defines the colour table and all-channels flag that the plots share.
 */
#include "model/view_state/plot_sensor_colours.h"

namespace tarvex {

// Every entry is written out: an omitted one would be 0, which is black, not unset.
std::int32_t g_aSensorColours[kSensorColourCount] = {
    kSensorColourNotSet, kSensorColourNotSet, kSensorColourNotSet, kSensorColourNotSet,
    kSensorColourNotSet, kSensorColourNotSet, kSensorColourNotSet, kSensorColourNotSet,
    kSensorColourNotSet, kSensorColourNotSet, kSensorColourNotSet, kSensorColourNotSet,
    kSensorColourNotSet, kSensorColourNotSet, kSensorColourNotSet, kSensorColourNotSet};
int g_bAllSensors = 0;

}  // namespace tarvex
