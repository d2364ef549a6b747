// What the document windows of every area ask of the program's main window: the status-bar
// panes that follow the kind of view that has the focus, and a message in the bar. The shell's main
// frame implements it; the views find it as the application's top window.
#pragma once

#include <wx/string.h>

namespace tarvex {

// What a view shows in the status-bar panes it handles; asked at idle time.
class IStatusPaneSource {
public:
    virtual ~IStatusPaneSource() = default;
    // True, with the text, for a pane id the view fills.
    virtual bool StatusPaneText(int paneId, wxString& text) = 0;
};

class IMainWindow {
public:
    virtual ~IMainWindow() = default;
    // The pane sets of the views.
    virtual void SetReadingIndicators() = 0;
    virtual void SetMapIndicators() = 0;
    virtual void SetAllIndicators() = 0;
    // A message in the bar's first pane (where menu help shows), till the next one.
    virtual void ShowStatusMessage(const wxString& text) = 0;
};

// The application's top window as the main window; nullptr while there is none.
IMainWindow* TheMainWindow();

}  // namespace tarvex
