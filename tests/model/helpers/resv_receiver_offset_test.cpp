#include "model/resv_receiver_offset.h"

#include <gtest/gtest.h>

#include "settings/settings.h"

namespace tarvex {
namespace {

TEST(ResvSubtractReceiverOffset, ReceiverCorrectionAndDipoleShare) {
    ResetSettings();
    auto& s = AppSettings();
    s.processing.m_nReceiverCount = 3;
    s.processing.m_adReceiverTimeCorrection[0] = 0.2;
    s.processing.m_adReceiverTimeCorrection[1] = 0.4;
    s.processing.m_adReceiverTimeCorrection[2] = 0.6;
    struct Case {
        int useDipole, far;
        double dipole;
        int receiver;
        double expected;
    } cases[] = {
        {0, 0, 5.0, 1, 100 - 2},                                 // receiver 1: 10 x 0.2
        {0, 0, 5.0, 3, 100 - 6},       {0, 0, 5.0, 0, 100 - 2},  // below the first: the first
        {0, 0, 5.0, 9, 100 - 6},                                 // past the last: the last
        {1, 0, 10.0, 2, 100 - 4 - 5},                            // near: half a dipole
        {1, 1, 10.0, 2, 100 - 4 - 15},                           // far: one and a half
    };
    for (const auto& c : cases) {
        double t = 100;
        ResvSubtractReceiverOffset(&t, c.useDipole, c.far, c.dipole, c.receiver);
        EXPECT_NEAR(t, c.expected, 1e-9) << c.receiver << " " << c.useDipole << c.far;
    }
    ResetSettings();
}

}  // namespace
}  // namespace tarvex
