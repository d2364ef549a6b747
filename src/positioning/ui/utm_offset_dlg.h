// "X and Y Offsets": what the short UTM export subtracts from X and Y.
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

namespace tarvex {

class CUTMOffset : public wxDialog {
public:
    static constexpr int kIdX = 1275;
    static constexpr int kIdY = 1276;

    explicit CUTMOffset(wxWindow* parent);

    double m_dX = 0;
    double m_dY = 0;

    bool TransferDataToWindow() override;
    // False, with a message naming the field, when a field holds no finite number.
    bool TransferDataFromWindow() override;

private:
    wxTextCtrl* m_x;
    wxTextCtrl* m_y;
};

}  // namespace tarvex
