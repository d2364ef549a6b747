// Property sheets laid out so that their row of tabs shows every page.
#pragma once

class wxPropertySheetDialog;

namespace tarvex {

// Lays the sheet out at the size its pages need, and wider where its row of tabs needs more:
// GTK scrolls a row of tabs longer than the book and hides the tabs past its ends behind
// arrows, and the sheet's own layout counts the pages only. Called in place of LayoutDialog,
// once the pages are added.
void LayoutSheetShowingEveryTab(wxPropertySheetDialog& sheet);

}  // namespace tarvex
