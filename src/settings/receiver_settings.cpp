#include "settings/receiver_settings.h"

#include <algorithm>

#include "settings/settings.h"
#include "settings/model_settings.h"

namespace tarvex {

double GetReceiverBodyLength() { return AppModelSettings().m_dReceiverBodyLength; }

double GetReceiverTimeCorrection(int index) {
    const Settings& s = AppSettings();
    int count = std::min(s.processing.m_nReceiverCount, kMaxReceivers);
    if (count <= 0) return 0.0;
    return s.processing.m_adReceiverTimeCorrection[std::clamp(index, 0, count - 1)];
}

}  // namespace tarvex
