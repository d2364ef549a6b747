// A view that shows only its document's title, in a child frame of the main window. The
// view classes that are not drawn yet derive from it, so that documents already open,
// close and ask to be saved like any other.
#pragma once

#include <wx/docview.h>

#include "gui/command_table.h"

namespace tarvex {

class TitledView : public wxView {
public:
    bool OnCreate(wxDocument* doc, long flags) override;
    void OnDraw(wxDC* dc) override;
    bool OnClose(bool deleteWindow) override;

protected:
    // The kind of window, for its menu bar.
    virtual WindowKind MenuKind() const = 0;
};

}  // namespace tarvex
