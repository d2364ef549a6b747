// The small dialogs of the instruments: each with an OK button has it as the default (Return
// presses it), and each with a Cancel button cancels on Escape.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/dialog.h>

#include "instruments/ui/ascii_download_dlg.h"
#include "instruments/ui/force_qlx_channels_dlg.h"
#include "instruments/ui/select_download_dlg.h"
#include "instruments/ui/serial_channel_dialogs.h"
#include "instruments/ui/t410_dialogs.h"
#include "instruments/ui/unspool_dlg.h"

namespace tarvex {
namespace {

// Holds a factory and not a dialog, so that each dialog is built only when its turn comes. The
// caller owns what make returns.
struct OkDialog {
    const char* name;
    std::function<wxDialog*()> make;
};

TEST(InstrumentDialogs, OkIsTheDefaultButtonAndEscapeCancels) {
    const OkDialog dialogs[] = {
        {"410 Survey Information", [] { return new C410InfoAsk(nullptr); }},
        {"430 Survey Information", [] { return new C430InfoAsk(nullptr); }},
        {"ASCII download", [] { return new CAsciiDataDownloadDlg(nullptr); }},
        {"advanced port settings", [] { return new CSerialAdvDlg(nullptr); }},
        {"force QLX channels", [] { return new CForceQLXChannelsDlg(nullptr); }},
        {"select download", [] { return new CSelectDownloadDlg(nullptr); }},
        {"410 zero day", [] { return new C410ZeroDayDlg(nullptr, wxDateTime::Today()); }},
        {"unspool", [] { return new CUnspoolDlg(nullptr); }},
    };
    for (const OkDialog& d : dialogs) {
        SCOPED_TRACE(d.name);
        // The dialogs are never shown, so no modal loop or pending event refers to them and plain
        // deletion at the end of each pass is enough.
        std::unique_ptr<wxDialog> dialog(d.make());
        auto* ok = dynamic_cast<wxButton*>(dialog->GetDefaultItem());
        // The cast gives null both for a missing default item and for one that is not a button.
        // GetLabelText drops the mnemonic mark, so "&OK" and "Ok" both pass.
        EXPECT_TRUE(ok && ok->GetLabelText().Upper() == "OK") << "OK is not the default button";
        if (dialog->FindWindow(wxID_CANCEL)) {
            // wxID_ANY is the wxWidgets default, under which Escape presses the Cancel button if
            // there is one. wxID_NONE would turn Escape off and fails here.
            const int escape = dialog->GetEscapeId();
            EXPECT_TRUE(escape == wxID_ANY || escape == wxID_CANCEL) << escape;
        }
    }
}

}  // namespace
}  // namespace tarvex
