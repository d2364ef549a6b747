// Report lists whose columns show their titles and cells whole.
#pragma once

#include <wx/gdicmn.h>

class wxListCtrl;

namespace tarvex {

// Makes each column as wide as its title or its widest cell, gives the list at least the
// room for all of them (and never less than `least`), and widens an already shown window
// that holds it to the wider list. Called again whenever the cells change.
void FitListColumns(wxListCtrl& list, wxSize least);

}  // namespace tarvex
