// "Define Spectra Model Slope": which model component the slope tool's line sets.
#pragma once

#include <wx/dialog.h>

class wxListBox;

namespace tarvex {

class CSlopeType : public wxDialog {
public:
    static constexpr int kIdList = 1350;

    explicit CSlopeType(wxWindow* parent);
    // Refuses (message, dialog stays open) when no type is selected.
    bool TransferDataFromWindow() override;

    int m_nSlopeType = -1;  // SlopeType
    wxListBox* List() const { return m_pList; }

private:
    wxListBox* m_pList = nullptr;
};

}  // namespace tarvex
