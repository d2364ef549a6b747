/*
 * Sizes a report list to its columns and widens the window around it where needed, without
 * shrinking that window.
 */
#include "gui/list_columns.h"

#include <algorithm>

#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

namespace tarvex {

void FitListColumns(wxListCtrl& list, wxSize least) {
    int total = 0;
    for (int c = 0; c < list.GetColumnCount(); ++c) {
        list.SetColumnWidth(c, wxLIST_AUTOSIZE_USEHEADER);
        total += list.GetColumnWidth(c);
    }
    const wxSize border = list.GetSize() - list.GetClientSize();
    // Room for a vertical scroll bar is added in any case, so that one appearing later does not
    // cover the columns.
    const int width = total + border.x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &list);
    list.SetMinSize(wxSize(std::max(width, least.x), least.y));
    // A window already laid out grows to the wider list.
    wxWindow* window = wxGetTopLevelParent(&list);
    if (!window) return;
    if (wxSizer* sizer = window->GetSizer()) {
        // The sizer's minimum is a client size; the window's borders are added before comparing
        // with its full size.
        const wxSize needed = window->ClientToWindowSize(sizer->GetMinSize());
        if (window->GetSize().x < needed.x)
            window->SetSize(needed.x, std::max(window->GetSize().y, needed.y));
    }
}

}  // namespace tarvex
