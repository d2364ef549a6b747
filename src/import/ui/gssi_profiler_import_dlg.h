// "GSSI profiler information": shows a profiler file's header, offers its GPS file when
// there is one, and on OK loads the records into the document with a progress bar.
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "import/gssi/gssi_header.h"

class wxGauge;
class wxListCtrl;

namespace tarvex {

class SurveyDoc;
struct DocumentLoad;

class CGSSIProfilerImportDlg : public wxDialog {
public:
    enum : int {
        kIdPath = 1444,
        kIdStatus = 29035,
        kIdUseGps = 1629,
        kIdWarning = 1630,
        kIdList = 1350,
        kIdProgress = 1600,
    };

    // Starts a new count of NMEA checksum errors for the load.
    explicit CGSSIProfilerImportDlg(wxWindow* parent);
    // Tells the user about the NMEA checksum errors of the load.
    ~CGSSIProfilerImportDlg() override;

    SurveyDoc* m_pDoc = nullptr;
    DocumentLoad* m_pLoad = nullptr;  // notes what the load leaves out, for the open to tell
    std::string m_strPath;
    int m_nLoaded = 0;  // the load result: 0 nothing loaded
    bool m_bCancelled = false;
    CGSSIProfilerHeader m_header;
    int m_nChannelCount = 0;
    std::vector<std::string> m_astrChannelNames;
    int m_bUseGps = 0;

    // What the window does when it opens: the header scan and the GPS offer. False when
    // there is no document (the dialog ends at once).
    bool Initialise();
    // Reads the header into the list; the status line tells the user meanwhile.
    void ScanHeader();
    // OK: loads when the header is complete (true), else tells the user (false, the dialog
    // stays).
    bool LoadAndClose();
    void OnCancel();

    wxListCtrl* list() const;
    wxGauge* gauge() const;

private:
    void SetStatus(const wxString& text);
    bool m_bLoading = false;
};

// Makes the profiler import of the desktop program run this dialog: the profiler format
// must be registered first.
void RegisterGssiImportDialog();

}  // namespace tarvex
