// Dialogs open as wide as their titles, so the window manager shows each title whole
// ("Set parameter fo all lines", never "Set par... all lines"). Each dialog, as shown, is
// also kept as a picture under dialog-titles/ in the build folder.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "gui/whole_dialog_titles.h"
#include "instruments/ui/serial_channel_dialogs.h"
#include "support/build_paths.h"
#include "support/ui/flush_windows.h"
#include "views/map/ui/smooth_dlg.h"
#include "views/plots/ui/field_vert_scale.h"

namespace tarvex {
namespace {

void Settle() {
    wxMilliSleep(10);
    wxYield();
}

// The screen around the dialog, with the border and title bar a window manager puts on it.
void KeepPicture(const wxDialog& dialog, const std::string& name) {
    const std::filesystem::path dir = test::BinFolder().parent_path() / "dialog-titles";
    std::filesystem::create_directories(dir);
    const wxRect at = dialog.GetScreenRect().Inflate(8, 40).Intersect(wxRect(wxGetDisplaySize()));
    wxBitmap shot(at.width, at.height);
    {
        wxScreenDC screen;
        wxMemoryDC mem(shot);
        mem.Blit(0, 0, at.width, at.height, &screen, at.x, at.y);
    }
    shot.SaveFile(wxString::FromUTF8((dir / (name + ".png")).string()), wxBITMAP_TYPE_PNG);
}

TEST(DialogTitles, ModalDialogsOpenAsWideAsTheirTitles) {
    WholeDialogTitles titles;
    const struct {
        const char* title;
        std::function<wxDialog*()> open;
    } cases[] = {
        {"Smooth parameters for Line# 1", [] { return new CSetLineSmooth(nullptr, "Line# 1"); }},
        {"Set parameter fo all lines", [] { return new CSetParameterDlg(nullptr, false); }},
        {"Set Vertical Scaling", [] { return new CFieldVertScale(nullptr); }},
        {"430 Survey Information", [] { return new C430InfoAsk(nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        wxDialog* dialog = c.open();
        ASSERT_EQ(dialog->GetTitle(), c.title);
        int shownWidth = 0;
        dialog->CallAfter([&] {
            // Shown, and a moment for a window manager to frame it.
            wxStopWatch watch;
            while (watch.Time() < 2000 && !dialog->IsShownOnScreen()) Settle();
            for (const long until = watch.Time() + 300; watch.Time() < until;) Settle();
            shownWidth = dialog->GetSize().x;
            KeepPicture(*dialog, c.title);
            dialog->EndModal(wxID_CANCEL);
        });
        dialog->ShowModal();
        EXPECT_GE(shownWidth, WholeTitleWidth(*dialog));
        test::DestroyAndFlush(dialog);
    }
}

}  // namespace
}  // namespace tarvex
