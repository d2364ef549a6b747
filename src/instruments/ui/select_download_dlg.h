// "Select Download Data Type": which kind of instrument data File > New fetches.
#pragma once

#include <wx/dialog.h>

class wxRadioButton;

namespace tarvex {

class CSelectDownloadDlg : public wxDialog {
public:
    enum : int { kIdT430 = 1262, kIdT410 = 1263, kIdAscii = 1264, kIdRbs = 1779 };
    explicit CSelectDownloadDlg(wxWindow* parent);

    int m_nSelection = -1;   // 0 T-430/431, 1 T-410, 2 T-420 / ASCII, 3 RBS data
    int m_bAsciiChosen = 0;  // the T-420 / ASCII button was the last one clicked

    // A choice whose download is not in the program cannot be picked.
    void EnableChoice(int selection, bool enable);
    // What a click on one of the buttons does.
    void Choose(int selection);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    wxRadioButton* m_buttons[4];
};

}  // namespace tarvex
