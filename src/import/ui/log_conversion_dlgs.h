// The dialogs of File > Utilities > EM61MII ->ASCII and Excess3 ->ASCII: an input log, the
// text file to write and, for the EM61 log, the time source and the instrument model.
#pragma once

#include <string>

#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;
class wxFlexGridSizer;
class wxSizer;
class wxTextCtrl;

namespace tarvex {

// The input and output paths, their "Browser..." buttons and the refusal of an output that
// is the input.
class CLogConversionDlg : public wxDialog {
public:
    enum : int { kIdInput = 1540, kIdOutput = 1541, kIdBrowseInput = 1538, kIdBrowseOutput = 1539 };
    // The control ids of the file rows; each dialog keeps its own.
    struct FileRowIds {
        int input, output, browseInput, browseOutput;
    };

    std::string m_strInput;
    std::string m_strOutput;
    // The folder the browsers start in and relative paths are taken from.
    std::string m_strFolder;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // A path as typed, taken from the dialog's folder when it is relative.
    std::string Resolved(const std::string& path) const;
    // True when the output names the input: the same text ignoring case, or the same file.
    bool OutputIsInput() const;
    // Tells the user and clears the output when it names the input; true when it did.
    bool RefuseOutputThatIsInput();

    // OK: the dialog stays when the output names the input.
    virtual void OnOk();

protected:
    CLogConversionDlg(wxWindow* parent, const wxString& title, const char* inputFilter,
                      const char* outputFilter);
    CLogConversionDlg(wxWindow* parent, const wxString& title, const char* inputFilter,
                      const char* outputFilter, FileRowIds ids);
    // The rows of label, path and "Browser...", for a dialog's further files.
    wxFlexGridSizer* m_files;
    // Below the file rows, for a dialog's own controls.
    wxSizer* m_extras;

private:
    void Browse(bool input);

    const char* m_inputFilter;
    const char* m_outputFilter;
    wxTextCtrl* m_input;
    wxTextCtrl* m_output;
};

class CEm61MIIAsciiDlg : public CLogConversionDlg {
public:
    enum : int { kIdTriggerTime = 1542, kIdModel = 1757 };
    explicit CEm61MIIAsciiDlg(wxWindow* parent);

    bool m_bUseTriggerTime = false;
    int m_nModel = 0;  // 0 standard, 1 high power 1 x 0.5 m, 2 high power 1 x 1 m

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    wxCheckBox* m_trigger;
    wxChoice* m_model;
};

class CExcess3ToASCIIDlg : public CLogConversionDlg {
public:
    explicit CExcess3ToASCIIDlg(wxWindow* parent);
};

}  // namespace tarvex
