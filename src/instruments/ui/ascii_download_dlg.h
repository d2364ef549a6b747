// "Download T-420 or ASCII / STN data" (port, speed, file, download only, idle time-out) and
// its "Advanced Serial Port Settings" (data bits, parity, stop bits).
#pragma once

#include <memory>
#include <string>

#include <wx/dialog.h>

#include "gui/spin_number_field.h"

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

namespace tarvex {

class PortChoice;

class CSerialAdvDlg : public wxDialog {
public:
    enum : int { kIdUseAdvanced = 1680, kIdDataBits = 1681, kIdParity = 1682, kIdStopBits = 1683 };

    explicit CSerialAdvDlg(wxWindow* parent);
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    // The combos follow the check box.
    void UpdateEnabling();

    int m_nDataBits = 0;  // choice i: 8 - i data bits
    int m_nParity = 0;    // none, even, odd, mark, space
    int m_bAdvanced = 0;
    int m_nStopBits = 0;  // 1, 1.5, 2
};

class CAsciiDataDownloadDlg : public wxDialog {
public:
    enum : int {
        kIdBaud = 1197,
        kIdFileName = 1258,
        kIdSpin = 1303,
        kIdBrowse = 1585,
        kIdPort = 1675,
        kIdAdvanced = 1676,
        kIdDownloadOnly = 1678,
        kIdTimeout = 1683,
    };

    explicit CAsciiDataDownloadDlg(wxWindow* parent);
    ~CAsciiDataDownloadDlg() override;
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void Browse();
    void Advanced();
    void Ok();

    int m_nBaudChoice = 6;
    int m_nPortChoice = 0;  // 0-based COM index
    std::string m_strFileName;
    int m_bDownloadOnly = 0;
    int m_nTimeout = 2;
    int m_nDataBits = 0, m_nParity = 0, m_bAdvanced = 0, m_nStopBits = 0;

private:
    wxChoice* m_port = nullptr;
    wxChoice* m_baud = nullptr;
    wxTextCtrl* m_file = nullptr;
    wxCheckBox* m_downloadOnly = nullptr;
    SpinNumberField* m_timeout = nullptr;
    std::unique_ptr<PortChoice> m_ports;
};

// Shows the dialog filled from [ASCII DATA SERIAL DOWNLOAD]; on OK the settings take its
// values. False on Cancel.
bool RunAsciiDownloadSetup(wxWindow* parent);

}  // namespace tarvex
