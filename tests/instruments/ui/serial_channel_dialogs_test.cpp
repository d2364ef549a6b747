/*
 * Checks the dialogs that deal with serial channels without showing them: each test builds one,
 * sets its controls or members, calls the handler a click would reach and reads the members back.
 * Values travel between members and controls through TransferDataToWindow and
 * TransferDataFromWindow. Setting a control from code sends no event, so the handler has to be
 * called after it. Most of the checks are about numbering: list positions, channel values counted
 * from zero and the numbers shown to the user differ.
 */
#include "instruments/ui/serial_channel_dialogs.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "gui/spin_number_field.h"
#include "instruments/ui/force_qlx_channels_dlg.h"
#include "support/scripted_messages.h"

namespace tarvex {
namespace {

// The cast is unchecked, so the id must belong to a list box; an id not found gives null.
wxListBox* List(wxWindow& dlg, int id) { return static_cast<wxListBox*>(dlg.FindWindow(id)); }

// COM3 stands at index 2, so a test that picks it can tell the port number from the list position.
std::vector<std::string> StnEntries() {
    return {"BINARY DATA", "DATA ON COM1", "DATA ON COM3", "QLX RESIVANE"};
}

TEST(SerialChannelDialogs, QlxEntryDisablesAssignAndComEntryReturnsItsNumber) {
    CSelectBinSerialDataDlg dlg(nullptr, StnEntries(), {4, 6});
    dlg.TransferDataToWindow();
    wxWindow* assign = dlg.FindWindow(CSelectBinSerialDataDlg::kIdAssign);
    EXPECT_FALSE(assign->IsEnabled());  // binary data selected
    wxListBox* list = List(dlg, CSelectBinSerialDataDlg::kIdList);

    list->SetSelection(3);
    // SetSelection sends no selection event, so the handler that switches the Assign button is
    // called by hand.
    dlg.OnSelectionChange();
    EXPECT_FALSE(assign->IsEnabled());
    list->SetSelection(2);
    dlg.OnSelectionChange();
    EXPECT_TRUE(assign->IsEnabled());
    dlg.TakeSelection();
    // For "DATA ON COM3" the two members differ: m_nSelection takes the port number 3 from the
    // text, m_nChosenEntry the list index 2.
    EXPECT_EQ(dlg.m_nSelection, 3);
    EXPECT_EQ(dlg.m_nChosenEntry, 2);

    list->SetSelection(0);
    dlg.OnSelectionChange();
    EXPECT_FALSE(assign->IsEnabled());
    dlg.TakeSelection();
    EXPECT_EQ(dlg.m_nSelection, 0);
}

TEST(SerialChannelDialogs, ResultOfEachEntry) {
    const std::vector<std::string> entries = {"BINARY DATA", "DATA ON COM3", "DATA ON COM10",
                                              "QLX RESIVANE"};
    EXPECT_EQ(CSelectBinSerialDataDlg::ResultFor(entries, 0), 0);
    EXPECT_EQ(CSelectBinSerialDataDlg::ResultFor(entries, 1), 3);
    // The whole number after COM is read: COM10 gives 10, not 1.
    EXPECT_EQ(CSelectBinSerialDataDlg::ResultFor(entries, 2), 10);
    EXPECT_EQ(CSelectBinSerialDataDlg::ResultFor(entries, 3), 3);  // no COM: the index
}

TEST(SerialChannelDialogs, AssignAddsNamedChannelsAndRemoveAllEmpties) {
    // Three channels, with the one of value 1 already named. Values count from zero and labels
    // from one, so value 1 is listed as CH2.
    CAssignSerial430ChannelsDlg dlg(nullptr, 3, {1}, {"Rho"});
    wxListBox* assigned = List(dlg, CAssignSerial430ChannelsDlg::kIdAssigned);
    wxListBox* existing = List(dlg, CAssignSerial430ChannelsDlg::kIdExisting);
    ASSERT_EQ(existing->GetCount(), 3u);
    EXPECT_EQ(existing->GetString(2), "CH3");
    EXPECT_EQ(assigned->GetString(0), "CH2 -> Rho");

    std::string askedCaption, offered;
    // Stands in for the name question, so no second dialog opens. The string comes in holding the
    // offered name and goes out holding the chosen one; returning true accepts it.
    dlg.m_askName = [&](const std::string& caption, std::string& name) {
        askedCaption = caption;
        offered = name;
        name = "Phase";
        return true;
    };
    existing->SetSelection(2);
    dlg.OnAdd();
    dlg.OnAdd();  // the same value twice is allowed
    EXPECT_EQ(askedCaption, "Assign name for 3");
    EXPECT_EQ(offered, "CH3");
    // Index 2 in the existing list is stored as value 2 but asked about as 3 and offered as CH3.
    // Both adds are kept behind the value 1 given at the start.
    EXPECT_EQ(dlg.m_awAssignedChannels, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(assigned->GetString(2), "CH3 -> Phase");

    dlg.m_askName = [](const std::string&, std::string&) { return false; };
    dlg.OnAdd();
    // A declined name adds nothing: the size stays at one starting channel plus the two added.
    EXPECT_EQ(dlg.m_awAssignedChannels.size(), 3u);

    dlg.OnRemoveAll();
    // Values and names are two lists that belong together entry by entry, so both must be emptied
    // along with the list box.
    EXPECT_TRUE(dlg.m_awAssignedChannels.empty());
    EXPECT_TRUE(dlg.m_aAssignedNames.empty());
    EXPECT_EQ(assigned->GetCount(), 0u);
}

TEST(SerialChannelDialogs, EmptyChannelNameIsRefused) {
    test::ScriptedMessages messages;
    CSet430SerialChannelName dlg(nullptr, "Assign name for 2", "CH2");
    EXPECT_EQ(dlg.GetTitle(), "Assign name for 2");
    auto* edit = static_cast<wxTextCtrl*>(dlg.FindWindow(CSet430SerialChannelName::kIdName));
    edit->SetValue("");
    EXPECT_FALSE(dlg.AcceptName());
    EXPECT_EQ(messages.last(), "Please enter channel name.");
    edit->SetValue("Rho");
    EXPECT_TRUE(dlg.AcceptName());
    EXPECT_EQ(dlg.m_strName, "Rho");
}

TEST(SerialChannelDialogs, ForceQlxNumberOnlyWithItsBox) {
    CForceQLXChannelsDlg dlg(nullptr);
    // There is no separate member for the box: a number above zero ticks it, here with 4 in the
    // spin field.
    dlg.m_nChannels = 4;
    dlg.TransferDataToWindow();
    auto* box = static_cast<wxCheckBox*>(dlg.FindWindow(CForceQLXChannelsDlg::kIdForce));
    auto* spin = static_cast<SpinNumberField*>(dlg.FindWindow(CForceQLXChannelsDlg::kIdChannels));
    EXPECT_TRUE(box->GetValue());
    EXPECT_EQ(spin->GetValue(), "4");
    box->SetValue(false);
    dlg.OnForce();
    EXPECT_FALSE(spin->IsEnabled());
    // With the box cleared the result is 0, whatever number the disabled field held before.
    dlg.TransferDataFromWindow();
    EXPECT_EQ(dlg.m_nChannels, 0);
}

TEST(SerialChannelDialogs, SurveyInformationMapsChoiceToSurveyValue) {
    C430InfoAsk dlg(nullptr);
    dlg.m_nSurveyType = 2;
    dlg.TransferDataToWindow();
    dlg.TransferDataFromWindow();
    // The choice's position is not the survey value: position 2 gives 3. The transfer to the
    // control and back must not change that.
    EXPECT_EQ(dlg.SurveyValue(), 3);
    EXPECT_EQ(dlg.GetTitle(), "430 Survey Information");
}

}  // namespace
}  // namespace tarvex
