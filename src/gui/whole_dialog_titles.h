// Every modal dialog of the program opens at least as wide as its title: the window manager
// cuts a title that does not fit its bar ("Set par... all lines"), and a dialog laid out
// to its fields alone is often narrower than that. While one of these lives, each modal
// dialog the program did not place opens over its parent's middle (CentreUnplacedDialog),
// and is widened (never narrowed) to its title's width as it shows.
#pragma once

#include <wx/modalhook.h>

class wxDialog;

namespace tarvex {

// The width a dialog needs to show `title` whole in its bar, the bar's buttons beside it.
int WholeTitleWidth(const wxDialog& dialog);

// Widens the dialog to its title's width where it is narrower: over its parent's middle
// where it was placed there, else about its own middle.
void FitTitle(wxDialog& dialog, bool overParent = false);

class WholeDialogTitles : public wxModalDialogHook {
public:
    WholeDialogTitles() { Register(); }
    ~WholeDialogTitles() override { Unregister(); }
    WholeDialogTitles(const WholeDialogTitles&) = delete;
    WholeDialogTitles& operator=(const WholeDialogTitles&) = delete;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}
};

}  // namespace tarvex
