// "T-430/431 Download Setup": the port, the speed, which of the console's five data sets to
// fetch and the file each goes to.
#pragma once

#include <array>
#include <memory>
#include <string>

#include <wx/dialog.h>

#include "instruments/serial/t430_download.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxTextCtrl;

namespace tarvex {

class PortChoice;

class CDownloadSetupT430 : public wxDialog {
public:
    enum : int {
        kIdPort = 1196,
        kIdBaud = 1197,
        kIdDownloadOnly = 1205,
        kIdDownloadNow = 1207,
    };
    static constexpr int kCheckIds[kDataSetCount] = {1201, 1209, 1210, 1211, 1212};
    static constexpr int kEditIds[kDataSetCount] = {1200, 1202, 1204, 1206, 1208};
    static constexpr int kBrowseIds[kDataSetCount] = {1203, 1213, 1214, 1215, 1216};

    // Shows the setup's values; on DOWNLOAD NOW (return kIdDownloadNow) they are updated.
    CDownloadSetupT430(wxWindow* parent, const T430DownloadSetup& setup);
    ~CDownloadSetupT430() override;

    T430DownloadSetup m_setup;
    std::array<int, kDataSetCount> m_browsed{};

    // What each control does, callable from tests.
    void ToggleDataSet(int index);
    void Browse(int index);
    void DownloadNow();

private:
    void UpdateEnabling();

    wxChoice* m_port = nullptr;
    wxChoice* m_baud = nullptr;
    std::array<wxCheckBox*, kDataSetCount> m_checks{};
    std::array<wxTextCtrl*, kDataSetCount> m_edits{};
    std::array<wxButton*, kDataSetCount> m_browse{};
    wxCheckBox* m_downloadOnly = nullptr;
    wxButton* m_downloadNow = nullptr;
    std::unique_ptr<PortChoice> m_ports;
};

}  // namespace tarvex
