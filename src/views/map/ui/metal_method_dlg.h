// Survey Setup > Aurix: how the two EM channels of an Aurix survey are shown, either as
// read or with each channel's median removed and the absolute values summed. A survey whose
// file fixed the method shows it without letting it be changed.
#pragma once

#include <wx/dialog.h>

class wxChoice;

namespace tarvex {

class CMetalMethodDlg : public wxDialog {
public:
    static constexpr int kIdMethod = 1001;
    CMetalMethodDlg(wxWindow* parent, int method, bool locked);
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    wxChoice* MethodChoice() const { return m_pMethod; }

    int m_nMethod = 0;  // 0 as read, 1 median removed and absolute values summed

private:
    wxChoice* m_pMethod = nullptr;
};

}  // namespace tarvex
