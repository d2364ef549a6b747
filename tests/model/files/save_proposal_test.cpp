// Where output files are proposed: beside the survey they come from.
#include "model/files/save_proposal.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tarvex
