// The main window's status bar, whose texts are drawn with the window's next picture.
#pragma once

#include <wx/statusbr.h>

namespace tarvex {

// wxWidgets draws a status bar's new text at once, the whole window with it: set while a
// window was just added (the panes are filled at idle time, as a document's window comes
// up), that drawing comes before GTK has laid the new tab strip out, and GTK warns of
// "negative dimensions" for each part of it. The text is drawn with the window's next
// picture instead, a frame later, after the layout; the program starts no long work with a
// text in the status bar that has to be seen before it.
class StatusBarInTurn : public wxStatusBar {
public:
    explicit StatusBarInTurn(wxWindow* parent);

protected:
    void DoUpdateStatusText(int number) override;
};

}  // namespace tarvex
