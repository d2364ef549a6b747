#include "platform/draw_timing.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(DrawTiming, TheVariableAsksForTimingAndItsNumberForFits) {
    struct Case {
        const char* value;  // null: unset
        int fits;
    };
    const Case cases[] = {{nullptr, -1}, {"", 0}, {"0", 0}, {"3", 3}, {"x", 0}, {"-2", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value)
            ::setenv("TARVEX_TIME_TO_MAP", c.value, 1);
        else
            ::unsetenv("TARVEX_TIME_TO_MAP");
        EXPECT_EQ(TimedFitsAsked(), c.fits);
    }
    ::unsetenv("TARVEX_TIME_TO_MAP");
    // The reopen is asked for by a variable of its own, whatever its text.
    EXPECT_FALSE(TimedReopenAsked());
    ::setenv("TARVEX_TIME_REOPEN", "", 1);
    EXPECT_TRUE(TimedReopenAsked());
    ::unsetenv("TARVEX_TIME_REOPEN");
}

TEST(DrawTiming, OnlyATimedCommandIsReportedAndOnlyOnce) {
    std::vector<std::string> heard;
    DrawTimingListener() = [&heard](const std::string& what, double ms) {
        EXPECT_GE(ms, 0.0);
        heard.push_back(what);
    };
    MapPictureDrawn();  // a paint nobody timed
    EXPECT_TRUE(heard.empty());
    StartDrawTiming("open survey.stn");
    MapPictureDrawn();
    MapPictureDrawn();  // the next paint belongs to no command
    StartDrawTiming("fit in window");
    MapPictureDrawn();
    EXPECT_EQ(heard, (std::vector<std::string>{"open survey.stn", "fit in window"}));
    DrawTimingListener() = nullptr;
    StartDrawTiming("unheard");
    MapPictureDrawn();  // without a listener: nothing, and nothing left running
    DrawTimingListener() = [&heard](const std::string& what, double) { heard.push_back(what); };
    MapPictureDrawn();
    EXPECT_EQ(heard.size(), 2u);
    DrawTimingListener() = nullptr;
}

}  // namespace
}  // namespace tarvex
