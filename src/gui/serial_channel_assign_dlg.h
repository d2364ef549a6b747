// The order and names of the values of a serial channel ("Assign serial channels order and
// names"), and the name of one value. The T-430 serial-data choice and the prefixed-data
// reader both show them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>

class wxListBox;
class wxTextCtrl;

namespace tarvex {

// "Set channel name": one name, refused when empty.
class CSet430SerialChannelName : public wxDialog {
public:
    enum : int { kIdName = 1534 };
    CSet430SerialChannelName(wxWindow* parent, const std::string& caption, const std::string& name);

    std::string m_strName;

    // OK: takes the name; an empty one is refused with a message and the dialog stays.
    bool AcceptName();

private:
    wxTextCtrl* m_edit;
};

// "Assign serial channels order and names": the values of a serial text ("CH1".."CHn")
// and the chosen ones, in order, with their names.
class CAssignSerial430ChannelsDlg : public wxDialog {
public:
    enum : int { kIdAssigned = 1350, kIdExisting = 1351, kIdAdd = 1299, kIdRemoveAll = 1533 };
    CAssignSerial430ChannelsDlg(wxWindow* parent, int channelCount, std::vector<int> channels,
                                std::vector<std::string> names);

    std::vector<int> m_awAssignedChannels;
    std::vector<std::string> m_aAssignedNames;
    int m_nChannelCount;

    // Asks the name of a value (caption, default) -> false when cancelled. Shows
    // CSet430SerialChannelName unless a test puts its own answer here.
    std::function<bool(const std::string& caption, std::string& name)> m_askName;

    // "Add >>" or a double click: appends the selected value under the name given.
    void OnAdd();
    void OnRemoveAll();

private:
    wxListBox* m_existing;
    wxListBox* m_assigned;
};

}  // namespace tarvex
