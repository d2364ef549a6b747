// "Res2dinv parameters" (or "Res3dinv parameters"): the title line, the unit electrode
// spacing among the fractions of the common spacing, the averaging and the file name.
#pragma once

#include <vector>

#include <wx/dialog.h>

#include "export/resistivity/inversion_export.h"

class wxTextCtrl;
class wxChoice;

namespace tarvex {

class CRes2dinvDlg : public wxDialog {
public:
    enum : int {
        kIdTitle = 1450,
        kIdSpacing = 1451,
        kIdFileButton = 1443,
        kIdFile = 1444,
        kIdMethod = 1446
    };
    // params.spacing is the common spacing to offer fractions of; params.threeD picks the
    // caption. The title, file and method start from the remembered ones.
    CRes2dinvDlg(wxWindow* parent, const TRes2dinvParams& params);

    TRes2dinvParams m_params;
    int m_iSpacingChoice = -1;
    std::vector<int> m_aDivisors;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    // Asks before overwriting, remembers the choices and divides the spacing.
    void OnOk();

private:
    wxTextCtrl* m_title;
    wxChoice* m_spacing;
    wxTextCtrl* m_file;
    wxChoice* m_method;
};

}  // namespace tarvex
