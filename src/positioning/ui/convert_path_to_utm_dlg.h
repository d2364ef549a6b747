// "Convert path or RES(2/3)DINV coordinates into UTM": the data file, the file the map
// coordinates come from (an inversion export file or a path file), the coordinate columns
// and the output file of File > Utilities > Path coordinates->UTM.
#pragma once

#include <functional>
#include <string>

#include <wx/dialog.h>

#include "positioning/path_to_utm.h"

class wxCheckBox;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

namespace tarvex {

class CConvertPathToUtmDlg : public wxDialog {
public:
    static constexpr int kIdDataFile = 29000;
    static constexpr int kIdOutputFile = 29001;
    static constexpr int kIdBrowseData = 1586;
    static constexpr int kIdBrowseOutput = 1587;
    static constexpr int kIdSourceFile = 1663;
    static constexpr int kIdXColumn = 1666;
    static constexpr int kIdBrowseSource = 1667;
    static constexpr int kIdType = 1668;
    static constexpr int kIdYColumn = 1669;
    static constexpr int kIdLatLon = 1625;

    CConvertPathToUtmDlg(wxWindow* parent, const PathToUtmRequest& request);

    bool TransferDataToWindow() override;
    // OK's checks and the reading of the source file; false keeps the dialog open.
    bool TransferDataFromWindow() override;

    const PathToUtmRequest& Request() const { return m_request; }

    // The data file changed: the column lists are read again from its header.
    void OnDataFileChanged();
    // The source file or the type changed: an export file without a transformation turns
    // the dialog to the path-file type.
    void OnSourceChanged();
    // The source file's name changed (typed or browsed): as above, and a file with the
    // transformation turns the dialog back to the export type.
    void OnSourceEdited();

    // The file dialogs; tests replace them. Filter, save or open; "" when cancelled.
    std::function<std::string(const wxString& filter, bool save, const std::string& current)>
        m_chooseFile;

private:
    void FillColumns();
    // The type-0 check of the source file; a file that cannot be read changes nothing.
    void CheckSourceFile();
    void UpdateControls();
    void Browse(wxTextCtrl* edit, const wxString& filter, bool save);

    PathToUtmRequest m_request;
    wxTextCtrl* m_data = nullptr;
    wxTextCtrl* m_source = nullptr;
    wxTextCtrl* m_output = nullptr;
    wxChoice* m_type = nullptr;
    wxChoice* m_xColumn = nullptr;
    wxChoice* m_yColumn = nullptr;
    wxCheckBox* m_latLon = nullptr;
    wxStaticText* m_sourceLabel = nullptr;
    wxStaticText* m_xLabel = nullptr;
    wxStaticText* m_yLabel = nullptr;
};

// Makes the command's dialog this one.
void InstallPathToUtmDialog();

}  // namespace tarvex
