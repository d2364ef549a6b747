// The open state of one run: what it starts with, and that its reset gives every choice of
// File > Open and every import's tally back, so one test (or one open) never leaks into the next.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/document/open_context.h"

namespace tarvex {
namespace {

// Sets every per-open choice away from its start value.
void ChooseEverything(OpenContext& o) {
    for (int* flag : {&o.m_bGssiImportCancelled, &o.m_nBabelWizardOption}) *flag = 1;
    o.m_strGpsCorrectionCsv = "/field/base.csv";
    o.m_nSerialSelection = 2;
    o.m_nSerialValueCount = 7;
    o.m_awSerialChannels = {3, 1};
    o.m_aSerialChannelNames = {"EM_IN", "EM_OUT"};
    o.m_nNmeaChecksumErrors = 4;
}

void ExpectStartValues(const OpenContext& o) {
    EXPECT_EQ(o.m_bGssiImportCancelled, 0);
    EXPECT_EQ(o.m_nBabelWizardOption, 0);
    EXPECT_TRUE(o.m_strGpsCorrectionCsv.empty());
    // No channel remembered: the first prefixed serial file asks the user.
    EXPECT_EQ(o.m_nSerialSelection, -1);
    EXPECT_EQ(o.m_nSerialValueCount, 0);
    EXPECT_TRUE(o.m_awSerialChannels.empty());
    EXPECT_TRUE(o.m_aSerialChannelNames.empty());
    EXPECT_EQ(o.m_nNmeaChecksumErrors, 0);
}

TEST(OpenStateOfTheRun, StartsWithNothingChosenAndResetsToThat) {
    ExpectStartValues(OpenContext());
    ChooseEverything(OpenState());
    ResetOpenState();
    ExpectStartValues(OpenState());
}

}  // namespace
}  // namespace tarvex
