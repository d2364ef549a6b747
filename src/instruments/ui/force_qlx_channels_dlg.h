// "Force QLX channels": reads resistivity receiver texts as a fixed number of values
// instead of detecting the number from the first text.
#pragma once

#include <wx/dialog.h>

namespace tarvex {

class CForceQLXChannelsDlg : public wxDialog {
public:
    enum : int { kIdForce = 1807, kIdChannels = 1808 };
    explicit CForceQLXChannelsDlg(wxWindow* parent);

    int m_nChannels = 0;  // 0 = not forced, else 1-10
    int m_bForce = 0;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    // The number can be edited only while the box is set; clearing the box sets it to 0.
    void OnForce();
};

}  // namespace tarvex
