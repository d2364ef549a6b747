#include "views/plots/channel_values.h"

#include "model/containers/sensor_array.h"

namespace tarvex {

bool ChannelValueReader::Value(int c, double& value) const {
    const TSensorArray* pool = reading_.GetPool();
    if (!pool || c < 0 || c >= reading_.GetValueCount()) return false;
    const int i = reading_.GetFirstValueIndex() + c;
    if (i < 0 || i > pool->GetLastIndex()) return false;
    const TSensor s = pool->GetAt(i);
    if (s.GetFlag()) return false;
    value = s.GetValue();
    return true;
}

}  // namespace tarvex
