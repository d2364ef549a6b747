// "INTERPEX export ": the header of an Interpex file, its averaging and its file name.
#pragma once

#include <wx/dialog.h>

#include "export/resistivity/inversion_export.h"

class wxTextCtrl;
class wxChoice;
class wxStaticText;

namespace tarvex {

class CInterpexExportDlg : public wxDialog {
public:
    enum : int {
        kIdClient = 1434,
        kIdCounty = 1435,
        kIdProject = 1436,
        kIdLocation = 1437,
        kIdAzimuth = 1438,
        kIdEquipment = 1439,
        kIdSpacing = 1440,
        kIdLeft = 1441,
        kIdDate = 1442,
        kIdFileButton = 1443,
        kIdFile = 1444,
        kIdLine = 1445,
        kIdMethod = 1446
    };
    // Starts from the remembered header; the export then presets date, spacing, azimuth and
    // the left electrode in m_params.
    explicit CInterpexExportDlg(wxWindow* parent);

    TInterpexParams m_params;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;  // false (with a message) for a bad number
    // Checks the numbers, remembers the header and asks before overwriting a file.
    void OnOk();

private:
    wxTextCtrl* Field(int id) const;
    wxChoice* m_method;
    wxStaticText* m_file;
};

}  // namespace tarvex
