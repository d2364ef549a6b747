/*
 * Gives a document a child frame holding a white scrolled canvas. The canvas passes each paint
 * event to the view's OnDraw, which writes the document's readable name, and closing is left to
 * CloseDocumentWindow.
 */
#include "views/map/ui/titled_view.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/mdi.h>
#include <wx/scrolwin.h>

#include "views/map/ui/frame.h"

namespace tarvex {
namespace {

class TitleCanvas : public wxScrolledWindow {
public:
    TitleCanvas(wxView* view, wxWindow* parent) : wxScrolledWindow(parent), m_view(view) {
        SetBackgroundColour(*wxWHITE);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            m_view->OnDraw(&dc);
        });
    }

private:
    wxView* m_view;
};

}  // namespace

bool TitledView::OnCreate(wxDocument* doc, long) {
    auto* parent = wxDynamicCast(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxMDIParentFrame);
    // Without an MDI main window there is no place for a child frame, so creation fails.
    if (!parent) return false;
    auto* frame = new CFrame(doc, this, parent, doc->GetUserReadableName());
    // The frame owns the canvas as its child window and deletes it.
    new TitleCanvas(this, frame);
    SetFrame(frame);
    frame->CarryMenus(MenuKind());
    return true;
}

void TitledView::OnDraw(wxDC* dc) {
    if (wxDocument* doc = GetDocument()) dc->DrawText(doc->GetUserReadableName(), 10, 10);
}

bool TitledView::OnClose(bool deleteWindow) { return CloseDocumentWindow(*this, deleteWindow); }

}  // namespace tarvex
