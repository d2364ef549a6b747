// The save dialog of "Create path from flags": a path file name and the interval between
// the path's vertices ("Path inteval, m:").
#pragma once

#include <functional>

#include <wx/filedlg.h>

#include "gui/file_dialog_extras.h"

namespace tarvex {

class CCreatePathFileDlg : public wxFileDialog {
public:
    explicit CCreatePathFileDlg(wxWindow* parent);

    // Shows the dialog until the interval reads as a number (a text that doesn't is refused
    // with a prompt and the dialog comes back with the chosen name).
    int ShowModal() override;
    // The chosen name, with ".dat" added when the user typed no extension.
    wxString GetPathWithExtension() const;

    double m_dInterval = 20.0;
    wxString m_strIntervalText;  // as typed
    wxString m_strPathName;      // the chosen file after OK

    // Tests answer the dialog here instead of the toolkit: the answer may set the path name
    // and the interval text, and returns wxID_OK or wxID_CANCEL.
    static std::function<int(CCreatePathFileDlg&)>& TestAnswer();

private:
    FileDialogExtras m_extras;
};

}  // namespace tarvex
