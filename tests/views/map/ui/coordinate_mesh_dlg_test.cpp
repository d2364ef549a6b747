// The grid-lines dialog: which fields each check box greys, what OK hands back, and steps
// that are refused.
#include "views/map/ui/coordinate_mesh_dlg.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "../../../support/scripted_messages.h"
#include "views/map/plot_grid_steps.h"

namespace tarvex {
namespace {

// SetValue changes a wxCheckBox without sending an event, so the event a user's click would cause
// is built here and handed to the box's handlers. Without it the dialog would not update which
// fields are greyed.
void Click(wxCheckBox* box, bool value) {
    box->SetValue(value);
    wxCommandEvent e(wxEVT_CHECKBOX, box->GetId());
    e.SetEventObject(box);
    e.SetInt(value);
    box->GetEventHandler()->ProcessEvent(e);
}

TEST(CoordinateMeshDialog, TemplatesByPlotType) {
    EXPECT_EQ(MeshDialogTemplate(kPlotMap), 290);
    EXPECT_EQ(MeshDialogTemplate(kPlotSpectrum), 290);
    for (int type : {-1, 1, 2, 3}) EXPECT_EQ(MeshDialogTemplate(type), 291) << type;
}

TEST(CoordinateMeshDialog, ClearingDrawGreysAutoStepAndDecimalsAtOnce) {
    TMeshSettings mesh;
    mesh.drawX = mesh.drawY = 1;
    CCoordinateMesh dialog(290, nullptr, mesh);
    EXPECT_TRUE(dialog.m_autoX->IsEnabled());
    EXPECT_TRUE(dialog.m_stepX->IsEnabled());
    EXPECT_TRUE(dialog.m_decimalsX->IsEnabled());
    Click(dialog.m_drawX, false);
    EXPECT_FALSE(dialog.m_autoX->IsEnabled());
    EXPECT_FALSE(dialog.m_stepX->IsEnabled());
    EXPECT_FALSE(dialog.m_decimalsX->IsEnabled());
    // The two axes are independent: clearing the X check box leaves the Y step usable.
    EXPECT_TRUE(dialog.m_stepY->IsEnabled());
    // Auto interval greys the step and decimals but not the check box itself.
    Click(dialog.m_autoY, true);
    EXPECT_TRUE(dialog.m_autoY->IsEnabled());
    EXPECT_FALSE(dialog.m_stepY->IsEnabled());
    EXPECT_FALSE(dialog.m_decimalsY->IsEnabled());
}

// The time step's arrows are greyed with their field: arrows that stayed live changed a step
// the grid does not use.
TEST(CoordinateMeshDialog, TimeTemplateHasNoXDecimalsAndArrowsGreyedWithTheirStep) {
    TMeshSettings mesh;
    // A value other than the default would be lost if OK wrote back a field that this template
    // does not have.
    mesh.decimalsX = 4;
    CCoordinateMesh dialog(291, nullptr, mesh);
    EXPECT_EQ(dialog.m_decimalsX, nullptr);
    ASSERT_NE(dialog.m_timeSpin, nullptr);
    EXPECT_EQ(dialog.m_timeSpin->IsEnabled(), dialog.m_stepX->IsEnabled());
    for (const bool automatic : {true, false}) {
        dialog.m_drawX->SetValue(true);
        dialog.m_autoX->SetValue(automatic);
        // The values were set without events, so the greying has to be brought up to date by a
        // direct call. Both states are tried, so a control that is stuck on or off fails one of
        // the rounds.
        dialog.UpdateEnabling();
        EXPECT_EQ(dialog.m_stepX->IsEnabled(), !automatic);
        EXPECT_EQ(dialog.m_timeSpin->IsEnabled(), !automatic);
    }
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.m_mesh.decimalsX, 4);  // not exchanged on this template
}

TEST(CoordinateMeshDialog, OkWithoutChangesGivesTheSameSettings) {
    TMeshSettings mesh;
    mesh.drawX = 1;
    mesh.autoStepY = 1;
    mesh.stepX = 250.5;
    mesh.decimalsY = 3;
    CCoordinateMesh dialog(290, nullptr, mesh);
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.m_mesh.drawX, 1);
    EXPECT_EQ(dialog.m_mesh.drawY, 0);
    EXPECT_EQ(dialog.m_mesh.autoStepY, 1);
    EXPECT_DOUBLE_EQ(dialog.m_mesh.stepX, 250.5);
    // The step was not set above, so 1000 is the default of TMeshSettings passing through the
    // dialog unchanged.
    EXPECT_DOUBLE_EQ(dialog.m_mesh.stepY, 1000.0);
    EXPECT_EQ(dialog.m_mesh.decimalsY, 3);
}

// The limit is 1000000, so 1000001 is just past it. The settings are the defaults, in which the Y
// grid is not drawn, so a step is checked even when its axis is switched off.
TEST(CoordinateMeshDialog, StepsOutsideTheRangeOrNotNumbersAreRefused) {
    test::ScriptedMessages messages;
    for (const char* text : {"-1", "1000001", "abc", ""}) {
        // A new dialog for each text keeps one refused entry from affecting the next.
        CCoordinateMesh dialog(290, nullptr, TMeshSettings{});
        dialog.m_stepY->SetValue(text);
        EXPECT_FALSE(dialog.TransferDataFromWindow()) << text;
    }
    // One message for each refused text: a refusal must neither stay silent nor report the same
    // step twice.
    EXPECT_EQ(messages.requests().size(), 4u);
}

// The refusal names the axis with the article it takes when read aloud.
TEST(CoordinateMeshDialog, TheRefusalNamesTheAxisInPlainEnglish) {
    test::ScriptedMessages messages;
    const struct {
        bool xAxis;
        const char* text;
    } cases[] = {{true, "Please enter an X axis step above 0 and at most 1000000."},
                 {false, "Please enter a Y axis step above 0 and at most 1000000."}};
    for (const auto& c : cases) {
        // Only one axis gets the bad step; the other keeps its valid default, so the message can
        // come only from the axis under test.
        CCoordinateMesh dialog(290, nullptr, TMeshSettings{});
        (c.xAxis ? dialog.m_stepX : dialog.m_stepY)->SetValue("-1");
        EXPECT_FALSE(dialog.TransferDataFromWindow());
        EXPECT_EQ(messages.last(), c.text);
    }
}

}  // namespace
}  // namespace tarvex
