/*
 * Finds a channel's value in the pool by adding the channel to the reading's first value index,
 * with bounds checked before and after. The output is written only on success.
 */
#include "views/plots/channel_values.h"

#include "model/containers/sensor_array.h"

namespace tarvex {

bool ChannelValueReader::Value(int c, double& value) const {
    const TSensorArray* pool = reading_.GetPool();
    if (!pool || c < 0 || c >= reading_.GetValueCount()) return false;
    const int i = reading_.GetFirstValueIndex() + c;
    if (i < 0 || i > pool->GetLastIndex()) return false;
    double v = 0.0;
    // Starts as deleted, so a value counts only once Read has set the flag to 0.
    int flag = 1;
    pool->Read(i, v, flag);
    if (flag) return false;
    value = v;
    return true;
}

}  // namespace tarvex
