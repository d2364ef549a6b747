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
    const wxSize size = dialog.GetSize();
    if (size.x >= wanted) return;
    // Only the width: where the dialog opens stays the toolkit's (over its parent's middle).
    dialog.SetMinSize(wxSize(wanted, dialog.GetMinSize().y));
    dialog.SetSize(wxSize(wanted, size.y));
}

int WholeDialogTitles::Enter(wxDialog* dialog) {
    if (dialog) FitTitle(*dialog);
    return wxID_NONE;
}

}  // namespace tarvex
