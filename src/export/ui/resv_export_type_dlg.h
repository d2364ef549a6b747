// "Choose export type": the inversion file format and whether the lines are laid along
// their mean direction or along a path from a file.
#pragma once

#include <string>

#include <wx/dialog.h>

class wxListBox;
class wxChoice;
class wxTextCtrl;
class wxButton;

namespace tarvex {

class CResvExportType : public wxDialog {
public:
    enum : int { kIdFormat = 1350, kIdOrientation = 1657, kIdPath = 1444, kIdBrowse = 1648 };
    explicit CResvExportType(wxWindow* parent);

    int m_iFormat = 0;       // 0 Interpex, 1 RES2DINV, 2 RES3DINV
    int m_iOrientation = 0;  // 0 average direction, 1 along a path
    std::string m_strPathFile;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    // Only RES2DINV can follow a path: choosing RES3DINV leaves the path, choosing the path
    // switches RES3DINV to RES2DINV.
    void OnFormatChosen();
    void OnOrientationChosen();
    void OnOk();

private:
    void UpdatePathControls();

    wxListBox* m_format;
    wxChoice* m_orientation;
    wxTextCtrl* m_path;
    wxButton* m_browse;
};

}  // namespace tarvex
