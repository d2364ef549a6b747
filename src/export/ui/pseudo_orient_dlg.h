// "Pseudosection orientaion": along which axis a pseudosection is drawn, on a log scale or
// not, the path file for sections along a path, and optionally the lines to draw.
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "export/resistivity/geometry_rows.h"

class wxChoice;
class wxCheckBox;
class wxTextCtrl;
class wxButton;

namespace tarvex {

class SurveyDoc;

class CPseudoOrientDlg : public wxDialog {
public:
    enum : int {
        kIdOrientation = 1654,
        kIdLog10 = 1432,
        kIdPath = 1655,
        kIdBrowse = 1656,
        kIdInspect = 1315
    };
    enum EOrientation { kAlongX = 0, kAlongY = 1, kAlongLine = 2, kAlongPath = 3 };

    CPseudoOrientDlg(wxWindow* parent, SurveyDoc* doc);

    int m_iOrientation = 0;
    int m_bLog10 = 0;
    std::string m_strPathFile;
    // Set until "Inspect lines..." returns OK; then the lines below were chosen there.
    int m_bUseAllLines = 1;
    std::vector<int> m_aNotes, m_aReceivers;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    // Runs the line geometry dialog (positions not selected on the map) and takes its marked
    // lines and sample interval on OK.
    void OnInspectLines();
    void UpdatePathControls();

private:
    SurveyDoc* m_pDoc;
    // The line list as "Inspect lines..." left it, shown again by the next inspection.
    std::vector<TGeometryRow> m_aInspectedRows;
    wxChoice* m_orientation;
    wxCheckBox* m_log10;
    wxTextCtrl* m_path;
    wxButton* m_browse;
};

}  // namespace tarvex
