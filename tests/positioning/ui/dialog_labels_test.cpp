// Every label of the positioning dialogs is shown whole: a text, or the title of a box,
// gets at least the width its words need.
#include <gtest/gtest.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"
#include "positioning/ui/gps_offset_dlg.h"

namespace tarvex {
namespace {

// The labels given less width than their text needs.
std::vector<std::string> CutLabels(wxWindow& window) {
    std::vector<std::string> cut;
    for (wxWindow* child : window.GetChildren()) {
        const bool box = dynamic_cast<wxStaticBox*>(child) != nullptr;
        if (box || dynamic_cast<wxStaticText*>(child)) {
            const wxString label = child->GetLabel();
            // A box's title sits inside its frame, a little in from either side.
            const int needed = child->GetTextExtent(label).x + (box ? 2 * child->GetCharWidth() : 0);
            if (child->GetSize().x < needed) cut.push_back(label.utf8_string());
        }
        for (const std::string& inner : CutLabels(*child)) cut.push_back(inner);
    }
    return cut;
}

struct DialogCase {
    const char* name;
    std::function<wxDialog*()> make;
};
void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }

class DialogLabels : public ::testing::TestWithParam<DialogCase> {};

TEST_P(DialogLabels, AreShownWhole) {
    std::unique_ptr<wxDialog, void (*)(wxDialog*)> dialog(GetParam().make(), [](wxDialog* d) { d->Destroy(); });
    dialog->Layout();
    EXPECT_EQ(CutLabels(*dialog), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Positioning, DialogLabels,
    ::testing::Values(DialogCase{"GpsOffsetSetup", [] { return new CGpsOffsetDlg(nullptr, AppSettings()); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvex
