// Every label of the positioning dialogs is shown whole: a text, or the title of a box,
// gets at least the width its words need.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "positioning/ui/gps_offset_dlg.h"
#include "settings/settings.h"
#include "support/ui/shown_whole.h"

namespace tarvex {
namespace {

struct DialogCase {
    const char* name;
    std::function<wxDialog*()> make;
};
void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }

class DialogLabels : public ::testing::TestWithParam<DialogCase> {};

TEST_P(DialogLabels, AreShownWhole) {
    std::unique_ptr<wxDialog, void (*)(wxDialog*)> dialog(GetParam().make(),
                                                          [](wxDialog* d) { d->Destroy(); });
    dialog->Layout();
    EXPECT_EQ(test::CutLabels(*dialog), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Positioning, DialogLabels,
                         ::testing::Values(DialogCase{
                             "GpsOffsetSetup",
                             [] { return new CGpsOffsetDlg(nullptr, AppPositioningSettings()); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvex
