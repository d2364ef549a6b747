// The "..." buttons that pick a file in the serial download and converter dialogs: each
// shows its label whole.
#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <wx/button.h>

#include "instruments/ui/ascii_download_dlg.h"
#include "instruments/ui/stn_converter_dlg.h"
#include "support/serial/serial_ports_env.h"

namespace tarvex {
namespace {

TEST(BrowseButtons, ShowTheirLabelWhole) {
    test::SerialPortsEnv ports("/dev/null");
    struct Case {
        const char* dialog;
        std::function<wxDialog*()> make;
        std::vector<int> buttons;
    };
    const Case cases[] = {
        {"Download T-420 or ASCII / STN data",
         [] { return new CAsciiDataDownloadDlg(nullptr); },
         {CAsciiDataDownloadDlg::kIdBrowse}},
        {"T-440 STN converter",
         [] { return new CStnConverterDlg(nullptr); },
         {CStnConverterDlg::kIdBrowseSurvey, CStnConverterDlg::kIdBrowseOutput}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        std::unique_ptr<wxDialog, void (*)(wxDialog*)> dialog(c.make(),
                                                              [](wxDialog* d) { d->Destroy(); });
        dialog->Layout();
        for (int id : c.buttons) {
            auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(id));
            ASSERT_NE(button, nullptr) << id;
            EXPECT_EQ(button->GetLabel(), "...");
            // The button is as wide as its label with the theme's padding asks for.
            EXPECT_GE(button->GetSize().GetWidth(), button->GetBestSize().GetWidth()) << id;
            EXPECT_GT(button->GetSize().GetWidth(), button->GetTextExtent("...").GetWidth()) << id;
        }
    }
}

}  // namespace
}  // namespace tarvex
