// The position-file dialog: the toolkit's file dialog with the few extra controls each user
// of it needs, chosen by template name:
//   "IDD_LATLONFILEDIALOG"    "New coordinates are Longitude and Latitude" (m_bLatLon)
//   "IDD_LATLONFILEDIALOGPOS" the same, and "Use:" "Marks and lines"/"Local coordinates" (m_nUse)
//   "IDD_LATLONFILEEXPORT"    "Export coordinates as Lat/Lon (inverse UTM)" (m_bLatLon)
//   "IDD_LATLONFILEDUMMY"     nothing extra
//   "IDD_IMPORT_RBS_DLG"      "Open RBS file after download" (m_bLatLon) and
//                             "Remove RBS file from USB drive adter download" (m_bExtraOption)
// The caller presets the members and reads them after OK.
#pragma once

#include <functional>

#include <wx/filedlg.h>

#include "gui/file_dialog_extras.h"

namespace tarvex {

class CLatLonFileDlg : public wxFileDialog {
public:
    CLatLonFileDlg(bool open, const wxString& defaultExtension, const wxString& fileName,
                   long style, const wxString& filter, wxWindow* parent,
                   const wxString& templateName);

    int ShowModal() override;

    int m_bLatLon = 0;
    int m_nUse = 0;
    int m_bExtraOption = 0;
    // The chosen file after OK (a save with the default extension when none was typed).
    wxString m_strPathName;

    // Tests answer the dialog here instead of the toolkit: the answer may set the path name
    // and the members, and returns wxID_OK or wxID_CANCEL.
    static std::function<int(CLatLonFileDlg&)>& TestAnswer();

private:
    wxString m_strTemplate;
    wxString m_strDefaultExtension;  // added to a saved name typed without one
    FileDialogExtras m_extras;
};

}  // namespace tarvex
