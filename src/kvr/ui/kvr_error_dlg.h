// "KVR Error Messages": what a KVR tool reported instead of success, one message a line.
// The user goes on as after a success (Continue) or stops the command (Stop), and may look
// at the tool's listing first.
#pragma once

#include <functional>
#include <string>

#include <wx/dialog.h>

class wxListBox;

namespace tarvex {

class CKVRErrorDlg : public wxDialog {
public:
    static constexpr int kIdMessages = 1350;
    static constexpr int kIdViewListing = 1368;

    // viewListing shows the listing file; the dialog stays open meanwhile.
    CKVRErrorDlg(wxWindow* parent, const std::string& resultPath, const std::string& listingPath,
                 std::function<void(const std::string&)> viewListing);

    wxListBox* Messages() const { return m_list; }

private:
    std::string m_strResultPath;
    std::string m_strListingPath;
    std::function<void(const std::string&)> m_viewListing;
    wxListBox* m_list = nullptr;
};

}  // namespace tarvex
