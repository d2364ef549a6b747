// "Map Offset Setting": the half distance between the first and second line of a map.
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

namespace tarvex {

class CMapOffsetDlg : public wxDialog {
public:
    static constexpr int kIdOffset = 1261;

    explicit CMapOffsetDlg(wxWindow* parent);

    double m_dOffset = 0.0;  // metres

    bool TransferDataToWindow() override;
    // Any number; text that is not one is refused and the dialog stays open.
    bool TransferDataFromWindow() override;

    wxTextCtrl* m_offset;
};

}  // namespace tarvex
