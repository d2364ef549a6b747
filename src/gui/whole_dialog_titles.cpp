#include "gui/whole_dialog_titles.h"

#include <algorithm>

#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/settings.h>

#include "gui/centred_dialogs.h"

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

void FitTitle(wxDialog& dialog, bool overParent) {
    const int wanted = WholeTitleWidth(dialog);
    const wxRect at = dialog.GetScreenRect();
    if (at.width >= wanted) return;
    if (overParent) {
        // Where it stands now may still be the toolkit's first guess, before the window
        // manager framed it: placed over the parent's middle again, at its new width.
        PlaceOverParent(dialog, wanted);
        return;
    }
    // Widened about its middle, where the program placed it.
    dialog.SetSize(at.x - (wanted - at.width) / 2, at.y, wanted, at.height);
}

int WholeDialogTitles::Enter(wxDialog* dialog) {
    // A message box of the toolkit's own has no window yet when it is entered; the toolkit
    // sizes and places it.
    if (!dialog || !dialog->GetHandle() || dialog->IsShown()) return wxID_NONE;
    const bool overParent = CentreUnplacedDialog(*dialog);
    // Widened once it shows: a dialog resized before that opens in the screen's corner.
    dialog->CallAfter([dialog, overParent] { FitTitle(*dialog, overParent); });
    return wxID_NONE;
}

}  // namespace tarvex
