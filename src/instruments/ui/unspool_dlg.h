// "T-430/431 binary to ASCII conversion": the dump file, the station file to write and
// which record types to write.
#pragma once

#include <string>

#include <wx/dialog.h>

#include "instruments/dump/unspool_choices.h"

class wxCheckBox;
class wxTextCtrl;

namespace tarvex {

class CUnspoolDlg : public wxDialog {
public:
    enum : int {
        kIdInput = 1475,
        kIdOutput = 1476,
        kIdBrowseInput = 1477,
        kIdOutputAll = 1478,
        kIdReadings = 1479,
        kIdMarks = 1480,
        kIdDiscontinuities = 1481,
        kIdPauses = 1482,
        kIdUnpauses = 1483,
        kIdFieldNotes = 1485,
        kIdSerial = 1486,
        kIdQlx = 1530,
        kIdBrowseOutput = 29014,
    };

    explicit CUnspoolDlg(wxWindow* parent);

    std::string m_strLastFolder;
    UnspoolChoices m_choices;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // The seven type boxes and the QL-X box are enabled exactly when "Output all data" is
    // clear.
    void ApplyEnablingRule();
    void OnOutputAll();
    // Setting QL-X clears "Output readings", clearing it sets them.
    void OnQlx();
    // OK: the file checks; the dialog stays open when one fails.
    void OnOk();
    // The Browse dialogs' filters. File-dialog patterns are case-sensitive here: both
    // letter cases of the extension are listed.
    static const char* BrowseFilter(bool input);

private:
    void Browse(bool input);
    wxCheckBox* Box(int id) const;

    wxTextCtrl* m_input;
    wxTextCtrl* m_output;
};

}  // namespace tarvex
