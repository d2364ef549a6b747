#include "gui/whole_dialog_titles.h"

#include <algorithm>

#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/settings.h>

namespace tarvex {
namespace {

// The bar's close button and the room the window manager leaves around the title: the
// title is drawn in a bold face of the window's font.
constexpr int kBarButtonsAndMargins = 120;

}  // namespace

int WholeTitleWidth(const wxDialog& dialog) {
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.MakeBold();
    int title = 0, height = 0;
    dialog.GetTextExtent(dialog.GetTitle(), &title, &height, nullptr, nullptr, &font);
    return title + kBarButtonsAndMargins;
}

void FitTitle(wxDialog& dialog) {
    const int wanted = WholeTitleWidth(dialog);
    const wxRect at = dialog.GetScreenRect();
    if (at.width >= wanted) return;
    // Widened about its middle, where the toolkit opened it (over its parent's middle).
    dialog.SetSize(at.x - (wanted - at.width) / 2, at.y, wanted, at.height);
}

int WholeDialogTitles::Enter(wxDialog* dialog) {
    // Once it shows: a dialog resized before that opens in the screen's corner.
    if (dialog) dialog->CallAfter([dialog] { FitTitle(*dialog); });
    return wxID_NONE;
}

}  // namespace tarvex
