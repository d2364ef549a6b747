// The run's session: what it starts with, and that its reset gives every choice remembered for
// the next opens and every import's tally back, so one test never leaks into the next. An open
// asks nothing of its own before its opener fills it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/document/run_session.h"
#include "model/load/document_load.h"

namespace tarvex {
namespace {

// Sets every remembered choice away from its start value.
void ChooseEverything(RunSession& run) {
    run.prefixedChannels = {3, 1};
    run.prefixedChannelNames = {"EM_IN", "EM_OUT"};
    run.nmeaChecksumErrors = 4;
    run.gpsOffsetMode = 1;
}

void ExpectStartValues(const RunSession& run) {
    EXPECT_TRUE(run.prefixedChannels.empty());
    EXPECT_TRUE(run.prefixedChannelNames.empty());
    EXPECT_EQ(run.nmeaChecksumErrors, 0);
    EXPECT_EQ(run.gpsOffsetMode, 0);
}

TEST(OpenStateOfTheRun, StartsWithNothingChosenAndResetsToThat) {
    ExpectStartValues(RunSession());
    ChooseEverything(ThisRun());
    ResetThisRun();
    ExpectStartValues(ThisRun());
}

TEST(OpenStateOfTheRun, AnOpenStartsWithNothingChosen) {
    const DocumentLoad load;
    EXPECT_TRUE(load.options.importer.empty());
    EXPECT_TRUE(load.options.gpsCorrectionFile.empty());
    // No channel brought along: a recording's load asks the user.
    EXPECT_EQ(load.options.serial.channel, -1);
    EXPECT_EQ(load.options.serial.valueCount, 0);
    EXPECT_TRUE(load.options.inMapView);
    EXPECT_TRUE(load.options.asSurvey);
    EXPECT_FALSE(load.options.format.has_value());
    EXPECT_FALSE(load.explained);
}

}  // namespace
}  // namespace tarvex
