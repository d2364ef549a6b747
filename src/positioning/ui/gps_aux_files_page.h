// "Additional data files to interpolate": the interpolation wizard's page that lists the
// files whose channels are resampled at the data records' times, and the dialog
// "Specify channels & names" that picks one file's channels.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/wizard.h>

#include "gui/spin_number_field.h"

class wxCheckBox;
class wxListCtrl;
class wxTextCtrl;
class wxButton;

namespace tarvex {

class CGpsWizardAuxDlg : public wxDialog {
public:
    static constexpr int kIdPath = 29000, kIdBrowse = 1648, kIdBeginning = 1518, kIdNumbers = 1519,
                         kIdNames = 1520, kIdPrefix = 1521, kIdAngle = 1760;

    explicit CGpsWizardAuxDlg(wxWindow* parent);

    std::string m_strPath, m_strNumbers, m_strNames, m_strPrefix;
    int m_bAngle = 0;

    bool TransferDataToWindow() override;
    // Reads the controls and checks them; a refused text keeps the dialog open.
    bool Accept();
    // Shows the first 15 lines of the file; a file that cannot be read clears the path.
    void ShowBeginning(const std::string& path);

private:
    wxTextCtrl *m_path, *m_beginning, *m_numbers, *m_names, *m_prefix;
    wxCheckBox* m_angle;
};

class CAuxGpsWizardFilesPage : public wxWizardPageSimple {
public:
    static constexpr int kIdList = 1350, kIdAdd = 1516, kIdModify = 1713, kIdRemove = 1517,
                         kIdDigits = 1520;

    explicit CAuxGpsWizardFilesPage(wxWizard* parent);

    // One entry per file in each list; the angle flag is "1" or "0".
    std::vector<std::string> m_aFiles, m_aNumbers, m_aNames, m_aPrefixes, m_aAngles;
    int m_nDigits = 0;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void RebuildList();

    // "Add data file...": the file comes from `chooseFile` ("" cancels; tests replace it).
    void AddFile();
    void ModifySelected();
    void RemoveSelected();
    std::function<std::string()> chooseFile;

    // Next: every listed file must open.
    bool LeaveForward();

private:
    // The channel dialog over one row; true after OK.
    bool EditRow(std::string& path, std::string& numbers, std::string& names, std::string& prefix,
                 std::string& angle);
    void UpdateModify();

    wxListCtrl* m_list;
    wxButton* m_modify;
    SpinNumberField* m_digits;
};

}  // namespace tarvex
