// Whether what a window shows has the room it needs: a label or a box title, a column of a
// report list, a pane of a status bar. Each gives the texts that would be cut; an empty list
// means everything is shown whole.
#pragma once

#include <string>
#include <vector>

class wxBookCtrlBase;
class wxListCtrl;
class wxStatusBar;
class wxWindow;

namespace tarvex::test {

// The labels and box titles, in the window and all its children, given less width than
// their text needs.
std::vector<std::string> CutLabels(wxWindow& window);

// The column titles and cells of a report list whose column is narrower than their text
// plus the margins the list draws it with.
std::vector<std::string> CutColumns(wxListCtrl& list);

// The texts the status bar shows shortened (with "...") or clipped, as it paints them now.
std::vector<std::string> CutStatusPanes(wxStatusBar& bar);

// Shows the window (a dialog is shown modeless) and lets the display put it on the screen
// and lay it out; false when it did not come within ten seconds.
bool ShowOnScreen(wxWindow& window);

// The page titles whose tab is not shown in the book's row of tabs (GTK scrolls a row too
// long for the book and hides the tabs past its ends behind arrows). The book is shown and
// laid out on the screen first.
std::vector<std::string> HiddenTabs(wxBookCtrlBase& book);

}  // namespace tarvex::test
