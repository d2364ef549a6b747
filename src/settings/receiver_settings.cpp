/*
 * Answers receiver queries from the program's live settings, read afresh on each call.
 */
#include "settings/receiver_settings.h"

#include <algorithm>

#include "settings/model_settings.h"
#include "settings/processing_settings.h"

namespace tarvex {

double GetReceiverBodyLength() { return AppModelSettings().m_dReceiverBodyLength; }

double GetReceiverTimeCorrection(int index) {
    const ProcessingSettings& s = AppProcessingSettings();
    int count = std::min(s.m_nReceiverCount, kMaxReceivers);
    // Leaves before the clamp, whose upper bound would otherwise be -1, below its lower bound.
    if (count <= 0) return 0.0;
    return s.m_adReceiverTimeCorrection[std::clamp(index, 0, count - 1)];
}

}  // namespace tarvex
