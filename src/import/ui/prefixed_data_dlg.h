// "Generic Serial Prefixed Data": the prefix and policy that choose an instrument's lines in a
// logger file, a sample of the file, and which of a line's numbers become named channels.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>

class wxChoice;
class wxTextCtrl;

namespace tarvex {

class CPrefixedDataDlg : public wxDialog {
public:
    enum : int {
        kIdFileName = 1648,
        kIdSample = 1649,
        kIdPrefix = 1521,
        kIdPolicy = 1651,
        kIdAssign = 1531,
    };

    explicit CPrefixedDataDlg(wxWindow* parent);

    std::string m_strPath;
    std::string m_strPrefix;
    int m_nPolicy = 0;
    std::string m_strSample;          // the file's first lines, each ending "\r\n"
    std::string m_strAssignedPrefix;  // the prefix the names below were chosen for
    int m_nChannelCount = 0;
    std::vector<std::uint16_t> m_aIndices;
    std::vector<std::string> m_aNames;

    // Reads the sample first; a file that cannot be read is reported and the dialog ends.
    int ShowModal() override;
    // The sample; false (after the message) when the file cannot be opened.
    bool LoadSample();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // "Assign channel names...".
    void OnAssign();
    // OK: false (the dialog stays) without a prefix.
    bool OnOk();

    // Shows the channel-assignment dialog: (count, indices, names) -> false when cancelled.
    // A test may answer in its place.
    std::function<bool(int, std::vector<int>&, std::vector<std::string>&)> m_assignChannels;

private:
    wxTextCtrl* m_file;
    wxTextCtrl* m_sample;
    wxTextCtrl* m_prefix;
    wxChoice* m_policy;
};

// Fills the open dispatch's prefixed-data dialog and the opener and importer of the data.
void RegisterPrefixedDataUi();

}  // namespace tarvex
