// The prefix of the separate export files of a survey named <base>.survey.<tag>.<ext>.
#include "export/survey_export_prefix.h"

#include <string>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(SurveyExportPrefix, OnlyNamesOfTheSurveyFormGetOne) {
    const std::string longName = "/d/" + std::string(1010, 'a') + ".survey.t.dat";
    struct Case {
        std::string name;
        const char* prefix;  // empty: none
    } cases[] = {
        {"/d/line.survey.ab12.dat", "Export.ab12.dat."},
        {"grid.SURVEY.north.xyz", "Export.north.xyz."},
        {"/d/run.v2/a.b.Survey.t.txt", "Export.t.txt."},
        {"/d/x.surveys.t.dat", ""},  // the third-last part must be six letters
        {"/d/x.survex.t.dat", ""},
        {"/d/survey.t.dat", ""},     // no base
        {"/d/a.survey.t/file", ""},  // dots in folder names do not count
        {longName, ""},              // 1024 characters or more
    };
    ASSERT_GE(longName.size(), 1024u);
    for (const Case& c : cases) {
        int found = 7;
        EXPECT_EQ(MakeSurveyExportPrefix(c.name, found), c.prefix) << c.name;
        EXPECT_EQ(found, *c.prefix ? 1 : 0) << c.name;
    }
    int found = 0;
    EXPECT_EQ(MakeSurveyExportPrefix(longName.substr(0, 1010) + ".survey.t.d", found),
              "Export.t.d.");
}

}  // namespace
}  // namespace tarvex
