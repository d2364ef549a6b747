#include "support/ui/shown_whole.h"

#include <algorithm>
#include <set>

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/listctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

namespace tarvex::test {

std::vector<std::string> CutLabels(wxWindow& window) {
    std::vector<std::string> cut;
    for (wxWindow* child : window.GetChildren()) {
        const bool box = dynamic_cast<wxStaticBox*>(child) != nullptr;
        if (box || dynamic_cast<wxStaticText*>(child)) {
            const wxString label = child->GetLabel();
            // A box's title sits inside its frame, a little in from either side.
            const int needed =
                child->GetTextExtent(label).x + (box ? 2 * child->GetCharWidth() : 0);
            if (child->GetSize().x < needed) cut.push_back(label.utf8_string());
        }
        for (const std::string& inner : CutLabels(*child)) cut.push_back(inner);
    }
    return cut;
}

std::vector<std::string> CutColumns(wxListCtrl& list) {
    // The list draws a cell's text 4 pixels in from either edge of its column, and a title
    // with the header button's padding about it.
    constexpr int kCellMargins = 8;
    std::vector<std::string> cut;
    for (int c = 0; c < list.GetColumnCount(); ++c) {
        const int width = list.GetColumnWidth(c);
        wxListItem column;
        column.SetMask(wxLIST_MASK_TEXT);
        list.GetColumn(c, column);
        std::vector<wxString> texts{column.GetText()};
        for (long row = 0; row < list.GetItemCount(); ++row)
            texts.push_back(list.GetItemText(row, c));
        for (const wxString& text : texts)
            if (width < list.GetTextExtent(text).x + kCellMargins)
                cut.push_back(text.utf8_string());
    }
    return cut;
}

std::vector<std::string> CutStatusPanes(wxStatusBar& bar) {
    // The bar marks a pane whose text it had to shorten while painting it (an empty pane
    // is not painted, and keeps the mark of its last text).
    // The X server sends the bar its paint a little later: a few passes of the loop let it.
    bar.Refresh();
    for (int pass = 0; pass < 10; ++pass) {
        wxYield();
        bar.Update();
        wxMilliSleep(5);
    }
    std::vector<std::string> cut;
    for (int i = 0; i < bar.GetFieldsCount(); ++i)
        if (!bar.GetStatusText(i).empty() && bar.GetField(i).IsEllipsized())
            cut.push_back(bar.GetStatusText(i).utf8_string());
    return cut;
}

bool ShowOnScreen(wxWindow& window) {
    window.Show();
    int waited = 0;
    for (; waited < 10000 && !window.IsShownOnScreen(); waited += 5) {
        wxYield();
        wxMilliSleep(5);
    }
    // GTK lays a window out at the first frame after it is mapped.
    for (int pass = 0; pass < 10; ++pass) {
        wxYield();
        window.Update();
        wxMilliSleep(5);
    }
    return window.IsShownOnScreen();
}

std::vector<std::string> HiddenTabs(wxBookCtrlBase& book) {
    // A tab is shown where a point of the book's area finds it; the tabs past the row's
    // ends have no place in it.
    std::set<int> found;
    const wxSize size = book.GetSize();
    for (int y = 0; y < std::min(size.y, 60); y += 2)
        for (int x = 0; x < size.x; ++x) found.insert(book.HitTest(wxPoint(x, y)));
    std::vector<std::string> hidden;
    for (size_t page = 0; page < book.GetPageCount(); ++page)
        if (!found.contains(static_cast<int>(page)))
            hidden.push_back(book.GetPageText(page).utf8_string());
    return hidden;
}

}  // namespace tarvex::test
