// The notice a Ctrl+Shift click on a survey without lines shows: the project's picture and
// OK, nothing else.
#pragma once

#include <wx/dialog.h>

namespace tarvex {

class CGReenGuy : public wxDialog {
public:
    explicit CGReenGuy(wxWindow* parent);
    static constexpr const char* kCaption = "No more positions or mag readings.";
};

}  // namespace tarvex
