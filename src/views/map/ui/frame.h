// The child window every document view sits in. It answers the Window menu's framework
// commands itself: New Window opens another view of the same kind on the document, Next
// and Previous walk the windows.
#pragma once

#include <string>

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
    // kind in its title with the document's change mark. `word` names the window in its title
    // where windows of one kind differ (a spectrum among profiles, a contour among 3-D views);
    // a second window of one word on the document is numbered, "(2)".
    void CarryMenus(WindowKind kind, const char* word = nullptr);

    // The document's name (and change mark) as the framework gives it, with the window's kind
    // after it, so that the windows of one survey can be told apart.
    void SetTitle(const wxString& title) override;

private:
    void OpenNewWindow();
    // The smallest number no other window of the document with this window's word has.
    int FreeWindowNumber() const;

    WindowKind m_kind = WindowKind::Main;  // Main: not told yet
    std::string m_word;                    // the window's word in its title
    int m_number = 1;                      // among the document's windows of that word
};

// What every view's OnClose does: the document is asked to close (with its save question)
// only when this is its last window.
bool CloseDocumentWindow(wxView& view, bool deleteWindow);

}  // namespace tarvex
