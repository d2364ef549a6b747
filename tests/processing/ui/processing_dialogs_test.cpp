/*
 * Builds the despike, flag transformation, channel scaling and spline smoothing dialogs, works
 * their controls by sending events, and checks labels, button states, return codes and the values
 * handed back. Five tests use a dialog without a modal loop, so a handler has finished when the
 * helper returns. The last two go through the document's despike hook, which blocks until the
 * dialog closes; they queue the user's actions beforehand. Those two also change the process-wide
 * hook and last-used settings, and put them back at the end.
 */
#include "processing/ui/processing_dialogs.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/listbox.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include "gui/spin_number_field.h"
#include "model/containers/reading_array.h"
#include "model/ui/doc_dialogs.h"
#include "processing/filters/filter_question.h"
#include "processing/ui/despike_dlg.h"
#include "support/filter_test_document.h"
#include "support/scripted_messages.h"
#include "support/ui/control_events.h"
#include "support/ui/when_shown.h"
#include "views/plots/ui/dc_shift_dlg.h"
#include "views/plots/ui/scale_data_channel_dlg.h"
#include "views/plots/ui/smooth_base_station_dlg.h"

namespace tarvex {
namespace {

using test::FilterTestDocument;
using test::ScriptedMessages;
using test::Storage;

// Dialogs are created without a modal loop and destroyed by the test.
template <class Dialog>
struct Owned {
    explicit Owned(Dialog* d) : dialog(d) {}
    // Windows are ended with Destroy, not delete, because wxWidgets may put off the deletion until
    // pending events are handled. One Owned belongs to one dialog, since each destructor calls
    // Destroy.
    ~Owned() { dialog->Destroy(); }
    Dialog* operator->() const { return dialog; }
    Dialog* dialog;
};

// Sends the click to the control itself; being a command event, it travels up to the dialog if the
// control does not handle it. Disabled buttons react as well, so button states are checked
// separately with Enabled.
void Click(wxWindow* dialog, int id) {
    wxWindow* control = dialog->FindWindow(id);
    ASSERT_NE(control, nullptr) << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(control);
    control->HandleWindowEvent(event);
}

void Tick(wxWindow* dialog, int id, bool on) {
    auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(id));
    ASSERT_NE(box, nullptr);
    // SetValue sends no event, so the checkbox event has to be sent by hand, with the new state as
    // its integer.
    box->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetEventObject(box);
    event.SetInt(on ? 1 : 0);
    box->HandleWindowEvent(event);
}

// Changes the text without a text event, so a dialog sees it only when a later action reads the
// field.
void Type(wxWindow* dialog, int id, const char* text) {
    auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
    ASSERT_NE(field, nullptr) << id;
    field->ChangeValue(text);
}

// IsThisEnabled gives the control's own state, whatever its parents' state is. The id must exist,
// as the result of FindWindow is used unchecked.
bool Enabled(wxWindow* dialog, int id) { return dialog->FindWindow(id)->IsThisEnabled(); }

// Every static text of a dialog, to check its labels.
std::vector<std::string> Labels(wxWindow* dialog) {
    // Looks at direct children only, so a text inside a nested panel would not be listed.
    std::vector<std::string> labels;
    for (wxWindow* child : dialog->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            labels.push_back(text->GetLabel().ToStdString());
    return labels;
}

bool HasLabel(wxWindow* dialog, const std::string& label) {
    for (const std::string& l : Labels(dialog))
        if (l == label) return true;
    return false;
}

// One reading of 13000 stands in the middle of eight flat ones, so the mean of its neighbours is
// exactly 10000.
std::vector<double> Spiked() {
    std::vector<double> v(9, 10000.0);
    v[4] = 13000.0;
    return v;
}

TEST(ProcessingDialogs, DespikeSetupApplyAndUndoSwitchTheButtons) {
    ResetFilteringQuestion();
    FilterTestDocument doc(Storage::Memory, {Spiked()});
    ScriptedMessages messages;
    // The answer is scripted before the dialog acts, so that a question raised by Apply finds a
    // Yes waiting.
    messages.Answer(MsgAnswer::Yes);
    // The document keeps the threshold in thousandths of the unit shown, so it is divided by 1000
    // and appears in the field as 5000.
    DespikeSetup setup(&doc, doc.peakThreshold / 1000.0, doc.maxSpikeReadings, 0, 0);
    Owned dlg(new CDespikeDlg(nullptr, setup));
    EXPECT_EQ(dlg->GetTitle(), "Despike Setup");
    EXPECT_TRUE(HasLabel(dlg.dialog, "Peak Threshold"));
    EXPECT_TRUE(HasLabel(dlg.dialog, "nT"));  // the threshold's unit
    EXPECT_TRUE(HasLabel(dlg.dialog, "Maximum Spike Readings"));
    EXPECT_EQ(
        dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CDespikeDlg::ID_PEAK_THRESHOLD))->GetValue(),
        "5000");
    EXPECT_TRUE(Enabled(dlg.dialog, CDespikeDlg::ID_APPLY));
    EXPECT_FALSE(Enabled(dlg.dialog, CDespikeDlg::ID_UNDO));

    // A threshold of 1 is 1000 in the units of the data, so the spike, 3000 above its neighbours,
    // is caught. The original 5000 would be 5000000 and leave it alone.
    Type(dlg.dialog, CDespikeDlg::ID_PEAK_THRESHOLD, "1");
    Click(dlg.dialog, CDespikeDlg::ID_APPLY);
    EXPECT_EQ(doc.survey.Channel(0)[4], 10000.0);  // mean of its neighbours
    EXPECT_FALSE(Enabled(dlg.dialog, CDespikeDlg::ID_APPLY));
    EXPECT_TRUE(Enabled(dlg.dialog, CDespikeDlg::ID_UNDO));

    Click(dlg.dialog, CDespikeDlg::ID_UNDO);
    EXPECT_EQ(doc.survey.Channel(0)[4], 13000.0);
    EXPECT_TRUE(Enabled(dlg.dialog, CDespikeDlg::ID_APPLY));
    EXPECT_FALSE(Enabled(dlg.dialog, CDespikeDlg::ID_UNDO));

    // 1001 is one past the upper end. Close refuses it and the dialog stays usable, so the same
    // dialog can accept 4 below.
    Type(dlg.dialog, CDespikeDlg::ID_MAX_SPIKE_READINGS, "1001");
    Click(dlg.dialog, CDespikeDlg::ID_CLOSE);
    EXPECT_EQ(messages.last(), "\"Maximum Spike Readings\" must be a whole number from 1 to 1000.");
    EXPECT_NE(dlg->GetReturnCode(), wxID_OK);
    Type(dlg.dialog, CDespikeDlg::ID_MAX_SPIKE_READINGS, "4");
    Click(dlg.dialog, CDespikeDlg::ID_CLOSE);
    EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
    EXPECT_EQ(setup.maxSpikeReadings(), 4);
    // The threshold typed before Apply survives the undo: undoing restores the data, not the
    // fields.
    EXPECT_EQ(setup.threshold(), 1.0);
}

TEST(ProcessingDialogs, DespikeSetupSpinFollowsTheTypedCount) {
    FilterTestDocument doc(Storage::Memory, {Spiked()});
    DespikeSetup setup(&doc, 5000.0, 1, 0, 0);
    Owned dlg(new CDespikeDlg(nullptr, setup));
    auto* spin = dynamic_cast<wxSpinButton*>(dlg->FindWindow(CDespikeDlg::ID_SPIN));
    ASSERT_NE(spin, nullptr);
    auto* count = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CDespikeDlg::ID_MAX_SPIKE_READINGS));
    Type(dlg.dialog, CDespikeDlg::ID_MAX_SPIKE_READINGS, "40");
    wxSpinEvent up(wxEVT_SPIN_UP, CDespikeDlg::ID_SPIN);
    up.SetEventObject(spin);
    // The position is what the native control would report. The result must follow the typed text
    // instead: 40 gives 41, although the set-up started with a count of 1.
    up.SetPosition(spin->GetValue() + 1);
    spin->HandleWindowEvent(up);
    EXPECT_EQ(count->GetValue(), "41");
    // The native step is never refused: refusing it from its own handler froze the program.
    EXPECT_TRUE(up.IsAllowed());
}

TEST(ProcessingDialogs, FlagsTransformAppliesWithoutClosingAndUndoes) {
    FilterTestDocument doc(Storage::Memory,
                           {std::vector<double>(5, 10000.0), std::vector<double>(5, 10000.0)});
    // The flags are on readings 1 and 3, so reading 2, which is checked below, lies between them.
    doc.survey.readings->SetUserFlag(1, 0);
    doc.survey.readings->SetUserFlag(3, 1);
    // The vector marks channels: 1 selects the first and 0 leaves out the second, as the list must
    // show. Offset 0 and scale 1 change nothing until other values are typed.
    ChannelShift shift(&doc, {1, 0}, 0.0, 1.0);
    Owned dlg(new CDCShiftDlg(nullptr, shift, {"Sensor 1", "Sensor 2"}));
    EXPECT_EQ(dlg->GetTitle(), "Linear transformation between flags 1 & 2");
    EXPECT_TRUE(HasLabel(dlg.dialog, "Data offset between flags (add):"));
    EXPECT_TRUE(HasLabel(dlg.dialog, "Data scale between flags (multiply):"));
    EXPECT_TRUE(HasLabel(dlg.dialog, "Channels to apply:"));
    EXPECT_EQ(dlg->FindWindow(CDCShiftDlg::ID_ACCEPT_FINAL)->GetLabel(), "Accept as final resut");
    // A wxDialog closes by itself on wxID_OK, so Apply needs another id to keep the dialog open.
    EXPECT_NE(CDCShiftDlg::ID_APPLY, wxID_OK);
    auto* list = dynamic_cast<wxListBox*>(dlg->FindWindow(CDCShiftDlg::ID_CHANNELS));
    EXPECT_TRUE(list->IsSelected(0));
    EXPECT_FALSE(list->IsSelected(1));
    EXPECT_FALSE(Enabled(dlg.dialog, CDCShiftDlg::ID_UNDO));

    Type(dlg.dialog, CDCShiftDlg::ID_OFFSET, "1");
    Type(dlg.dialog, CDCShiftDlg::ID_SCALE, "2");
    Click(dlg.dialog, CDCShiftDlg::ID_APPLY);
    // Scaling comes first, and the typed offset of 1 counts as 1000 in the data: 2 * 10000 + 1000
    // = 21000. Adding first would give 22000.
    EXPECT_EQ(doc.survey.Channel(0)[2], 21000.0);
    EXPECT_EQ(doc.survey.Channel(1)[2], 10000.0);
    EXPECT_EQ(dlg->GetReturnCode(), 0);  // still open
    EXPECT_TRUE(Enabled(dlg.dialog, CDCShiftDlg::ID_UNDO));
    // The channel list is locked while a result is applied and freed by Undo, so the selection
    // still matches the channels that were changed.
    EXPECT_FALSE(Enabled(dlg.dialog, CDCShiftDlg::ID_CHANNELS));

    Click(dlg.dialog, CDCShiftDlg::ID_UNDO);
    EXPECT_EQ(doc.survey.Channel(0)[2], 10000.0);
    EXPECT_TRUE(Enabled(dlg.dialog, CDCShiftDlg::ID_CHANNELS));

    // Accepting the result as final turns off everything that could change or undo it.
    Tick(dlg.dialog, CDCShiftDlg::ID_ACCEPT_FINAL, true);
    for (int id :
         {int(CDCShiftDlg::ID_APPLY), int(CDCShiftDlg::ID_UNDO), int(CDCShiftDlg::ID_OFFSET),
          int(CDCShiftDlg::ID_SCALE), int(CDCShiftDlg::ID_CHANNELS)})
        EXPECT_FALSE(Enabled(dlg.dialog, id)) << id;
    Click(dlg.dialog, wxID_CANCEL);
    EXPECT_EQ(dlg->GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(doc.undoAvailable, 0);
}

TEST(ProcessingDialogs, ScaleDataChannelShowsItsNoteAndReadsNumbers) {
    ScriptedMessages messages;
    Owned dlg(new CScaleDataChannelDlg(nullptr, {"Sensor 1", "Sensor 2"}, 1));
    EXPECT_EQ(dlg->GetTitle(), "Scale data channel");
    EXPECT_TRUE(HasLabel(dlg.dialog, "Note:  new data = scale*old data  + bias"));
    EXPECT_TRUE(HasLabel(dlg.dialog, "Channel to scale:"));
    EXPECT_TRUE(HasLabel(dlg.dialog, "Scale:"));
    EXPECT_TRUE(HasLabel(dlg.dialog, "Bias:"));
    EXPECT_EQ(
        dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CScaleDataChannelDlg::ID_SCALE))->GetValue(),
        "1");
    Type(dlg.dialog, CScaleDataChannelDlg::ID_BIAS, "abc");
    Click(dlg.dialog, wxID_OK);
    // The refused entry leaves the dialog open, and the corrected numbers go into the same one.
    EXPECT_EQ(messages.last(), "\"Bias\" must be a number.");
    EXPECT_NE(dlg->GetReturnCode(), wxID_OK);
    Type(dlg.dialog, CScaleDataChannelDlg::ID_BIAS, "-2.5");
    Type(dlg.dialog, CScaleDataChannelDlg::ID_SCALE, "3");
    Click(dlg.dialog, wxID_OK);
    EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
    // The channel passed in at the start comes back unchanged, as nothing else was selected.
    EXPECT_EQ(dlg->channel(), 1);
    EXPECT_EQ(dlg->scale(), 3.0);
    EXPECT_EQ(dlg->bias(), -2.5);
}

TEST(ProcessingDialogs, SplineSmoothingNeedsAChannelForPreview) {
    ScriptedMessages messages;
    SplineSmoothingChoice choice;
    choice.degree = 4;
    // Two marks are given for three channel names; after Accept the vector has one mark for each
    // name.
    choice.channels = {0, 1};
    Owned dlg(new CSmoothBaseStationDlg(nullptr, choice,
                                        {"Sensor 1", "Sensor 2", "Pseudo Gradient (2-1)"}));
    EXPECT_EQ(dlg->GetTitle(), "Smooth readings with spline");
    EXPECT_TRUE(HasLabel(dlg.dialog, "Smoothing degree:"));
    EXPECT_TRUE(HasLabel(dlg.dialog, "Channels to apply:"));
    EXPECT_EQ(dlg->FindWindow(CSmoothBaseStationDlg::ID_ACCEPT_DIFFERENCE)->GetLabel(),
              "Accept difference");
    auto* degree = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CSmoothBaseStationDlg::ID_DEGREE));
    ASSERT_NE(degree, nullptr);
    EXPECT_EQ(degree->GetValue(), "4");
    auto* arrows = dynamic_cast<wxSpinButton*>(dlg->FindWindow(CSmoothBaseStationDlg::ID_SPIN));
    ASSERT_NE(arrows, nullptr);
    // The degree field is found both as a text control and as a SpinNumberField, which holds the
    // limits of -20 and 20.
    auto* field = dynamic_cast<SpinNumberField*>(degree);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Low(), -20);
    EXPECT_EQ(field->High(), 20);
    auto* list = dynamic_cast<wxCheckListBox*>(dlg->FindWindow(CSmoothBaseStationDlg::ID_CHANNELS));
    EXPECT_TRUE(list->IsChecked(1));

    // Preview must refuse an empty selection by itself, so every channel is cleared first.
    Click(dlg.dialog, CSmoothBaseStationDlg::ID_DESELECT_ALL);
    Click(dlg.dialog, CSmoothBaseStationDlg::ID_PREVIEW);
    EXPECT_EQ(messages.last(),
              "No channels selected for smoothing. Please select channels or press \"Cancel\".");
    EXPECT_NE(dlg->GetReturnCode(), wxID_OK);
    EXPECT_EQ(choice.channels, (std::vector<int>{0, 1}));  // untouched until OK

    Click(dlg.dialog, CSmoothBaseStationDlg::ID_SELECT_ALL);
    Click(dlg.dialog, CSmoothBaseStationDlg::ID_ACCEPT);
    EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
    EXPECT_EQ(choice.action, SplineSmoothingAction::Accept);
    EXPECT_EQ(choice.channels, (std::vector<int>{1, 1, 1}));
}

TEST(ProcessingDialogs, DocumentsDespikeSetupShowsTheDialogModallyAndStoresOnClose) {
    InstallProcessingDialogs();
    ASSERT_TRUE(DocumentDialogs().despikeSetup);
    FilterTestDocument doc(Storage::Memory, {Spiked()});
    // Once the modal loop runs, the user types a count and presses Close.
    wxTheApp->CallAfter([] {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<CDespikeDlg*>(window);
            if (dialog && dialog->IsModal()) {  // not an earlier test's dialog awaiting deletion
                Type(dialog, CDespikeDlg::ID_MAX_SPIKE_READINGS, "7");
                Click(dialog, CDespikeDlg::ID_CLOSE);
            }
        }
    });
    // Blocks until the dialog closes, which is why the typing was queued first. The count must
    // reach both the document and the last-used settings.
    EXPECT_TRUE(OnDespikeSetup(doc, DocumentDialogs().despikeSetup));
    EXPECT_EQ(doc.maxSpikeReadings, 7);
    EXPECT_EQ(LastUsedDespikeSettings().maxSpikeReadings, 7);
    // Both are shared by the whole process; without this, later tests would start from a count of
    // 7 and an installed hook.
    LastUsedDespikeSettings() = {};
    DocumentDialogs().despikeSetup = nullptr;
}

// Escape cancels the set-up: what was typed is not stored.
TEST(ProcessingDialogs, EscapeLeavesTheDespikeSetupWithoutStoring) {
    InstallProcessingDialogs();
    FilterTestDocument doc(Storage::Memory, {Spiked()});
    const int before = doc.maxSpikeReadings;
    bool pressed = false;
    test::WhenShown<CDespikeDlg>([&pressed](CDespikeDlg& dialog) {
        Type(&dialog, CDespikeDlg::ID_MAX_SPIKE_READINGS, "7");
        test::PressEscape(dialog);
        pressed = true;
        if (dialog.IsModal()) dialog.EndModal(wxID_OK);  // Escape did nothing: end the test
    });
    // If Escape had no effect, the callback ends the dialog with wxID_OK, this call returns true,
    // and the test fails instead of hanging.
    EXPECT_FALSE(OnDespikeSetup(doc, DocumentDialogs().despikeSetup));
    // Without this check, a dialog that was never shown could pass for one that was cancelled.
    EXPECT_TRUE(pressed);
    EXPECT_EQ(doc.maxSpikeReadings, before);
    LastUsedDespikeSettings() = {};
    DocumentDialogs().despikeSetup = nullptr;
}

}  // namespace
}  // namespace tarvex
