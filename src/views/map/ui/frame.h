// The child window every document view sits in. It answers the Window menu's framework
// commands itself: New Window opens another view of the same kind on the document, Next
// and Previous walk the windows.
#pragma once

#include <wx/docmdi.h>

#include "gui/command_table.h"
#include "gui/view_commands.h"

namespace tarvex {

class CFrame : public wxDocMDIChildFrame {
public:
    // New Window, Next and Previous, routed by one binding made with the window.
    static const ViewCommands<CFrame>& Commands();
    CFrame(wxDocument* doc, wxView* view, wxMDIParentFrame* parent, const wxString& title);

    // Gives the window the menu bar of its kind (a view calls it from its OnCreate), and the
    // kind in its title with the document's change mark.
    void CarryMenus(WindowKind kind);

    // The document's name (and change mark) as the framework gives it, with the window's kind
    // after it, so that the windows of one survey can be told apart.
    void SetTitle(const wxString& title) override;

private:
    void OpenNewWindow();

    WindowKind m_kind = WindowKind::Main;  // Main: not told yet
};

// What every view's OnClose does: the document is asked to close (with its save question)
// only when this is its last window.
bool CloseDocumentWindow(wxView& view, bool deleteWindow);

}  // namespace tarvex
