// The confirmations of the map's deletes: one position, or a line or segment with where it
// started and where it ended. YES goes on (wxID_YES); NO or closing keeps everything.
#pragma once

#include <wx/dialog.h>

#include "views/map/geometry_edits.h"

namespace tarvex {

class CDeletePosition : public wxDialog {
public:
    CDeletePosition(wxWindow* parent, const PositionTexts& at);
};

// The caption is the caller's ("Delete line", "Delete segment").
class CDeleteLine : public wxDialog {
public:
    CDeleteLine(wxWindow* parent, const DeleteLineRequest& request);
};

}  // namespace tarvex
