// Where output files are proposed: beside the survey they come from.
#include "model/files/save_proposal.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "settings/shell_settings.h"

namespace tarvex {
namespace {

TEST(PlaceBesideSurvey, ANameWithoutFolderGoesInTheSurveysFolder) {
    const struct {
        const char* survey;
        const char* name;
        const char* placed;
    } cases[] = {
        {"/data/site/line1.stn", "Resivane.Res2dinv.dat", "/data/site/Resivane.Res2dinv.dat"},
        {"/line1.stn", "out.dat", "/out.dat"},
        {"/data/site/line1.stn", "/elsewhere/out.dat", "/elsewhere/out.dat"},  // chosen before
        {"/data/site/line1.stn", "sub/out.dat", "sub/out.dat"},
        {"/data/site/line1.stn", "", ""},
        {"", "Resivane.Res2dinv.dat", "Resivane.Res2dinv.dat"},  // a survey not yet saved
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceBesideSurvey(c.survey, c.name), c.placed) << c.survey << " " << c.name;
}

// An export is never proposed over the survey it comes from, whatever the name's case of
// extension or spelling of the folder.
TEST(ProposeExportBeside, TheSurveysOwnFileIsNumberedPast) {
    const struct {
        const char* survey;
        const char* extension;
        const char* name;
    } cases[] = {
        {"/data/site/line1.stn", "dat", "line1.dat"},
        {"/data/site/line1.dat", "dat", "line1-2.dat"},
        {"/data/site/./line1.dat", "dat", "line1-2.dat"},
        {"/data/site/line1.DAT", "dat", "line1.dat"},  // another file on Linux
        {"", "dat", ""},
    };
    for (const auto& c : cases) {
        const SaveProposal p = ProposeExportBeside(c.survey, c.extension);
        EXPECT_EQ(p.name, c.name) << c.survey;
    }
    // The same for a name an export command makes itself (a Surfer file exported as Surfer).
    EXPECT_EQ(NumberedPastSurvey("/data/site/line1.dat", "/data/site/line1.dat"),
              "/data/site/line1-2.dat");
    EXPECT_EQ(NumberedPastSurvey("/data/site/line1.dat", "/data/site/line1.stn"),
              "/data/site/line1.dat");
    EXPECT_EQ(NumberedPastSurvey("/data/site/line1.dat", ""), "/data/site/line1.dat");
}

TEST(PlaceInDataFolder, ANameWithoutFolderGoesInTheLastOpenFolderElseTheWorkingOne) {
    const std::string kept = AppShellSettings().g_strOpenPath;
    const std::string here = std::filesystem::current_path().string();
    const struct {
        const char* lastOpen;
        const char* name;
        std::string placed;
    } cases[] = {
        {"/data/site/", "download.stn", "/data/site/download.stn"},
        {"/data/site", "download.stn", "/data/site/download.stn"},
        {"/", "download.stn", "/download.stn"},
        {"/data/site/", "/chosen/capture.stn", "/chosen/capture.stn"},  // chosen before
        {"/data/site/", "", ""},
        {"", "dataset1.bin", here + "/dataset1.bin"},  // nothing opened yet
    };
    for (const auto& c : cases) {
        AppShellSettings().g_strOpenPath = c.lastOpen;
        EXPECT_EQ(PlaceInDataFolder(c.name), c.placed) << c.lastOpen << " " << c.name;
    }
    AppShellSettings().g_strOpenPath = kept;
}

}  // namespace
}  // namespace tarvex
