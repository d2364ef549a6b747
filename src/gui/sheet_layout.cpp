#include "gui/sheet_layout.h"

#include <algorithm>
#include <glib-object.h>

#include <wx/notebook.h>
#include <wx/propdlg.h>

namespace tarvex {
namespace {

// wxWidgets keeps its question to GTK for a widget's size to its controls; named through a
// class of its own, the question can be put to the book.
struct GtkMeasure : wxNotebook {
    using wxControl::GTKGetPreferredSize;
};

// The width the book needs to show all its tabs in one row, as GTK measures it with the
// theme's padding: a book that does not scroll its tabs asks for the whole row.
int RowOfTabsWidth(wxNotebook& book) {
    gpointer notebook = book.GetHandle();
    gboolean scrolls = TRUE;
    g_object_get(notebook, "scrollable", &scrolls, nullptr);
    g_object_set(notebook, "scrollable", FALSE, nullptr);
    const wxSize whole = (book.*(&GtkMeasure::GTKGetPreferredSize))(book.GetHandle());
    g_object_set(notebook, "scrollable", scrolls, nullptr);
    return whole.x;
}

}  // namespace

void LayoutSheetShowingEveryTab(wxPropertySheetDialog& sheet) {
    auto* book = dynamic_cast<wxNotebook*>(sheet.GetBookCtrl());
    if (book) {
        const wxSize best = book->GetBestSize();
        book->SetMinSize(wxSize(std::max(best.x, RowOfTabsWidth(*book)), best.y));
    }
    sheet.LayoutDialog();
}

}  // namespace tarvex
