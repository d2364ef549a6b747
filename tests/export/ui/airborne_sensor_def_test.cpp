/*
 * Drives two export dialogs without showing them: the test builds one on small GPS and data
 * documents, reads its lists and model, and sends it a button event directly. Ready() tells
 * whether the constructor accepted the documents; if it did not, the reason is in the scripted
 * messages. The dialogs are created with new and released with Destroy(), as wxWidgets expects for
 * windows.
 */
#include "export/ui/airborne_sensor_def.h"

#include <cstring>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>

#include "kvr/ui/export_kvr_dlg.h"
#include "settings/settings.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "support/time_merged_set.h"

namespace tarvex::test {
namespace {

// A GPS document with one extra sensor, BIRD, and a data document with one channel, MAG, whose
// times 100 and 110 fall within the GPS times 100 to 120. Settings are reset first so that choices
// left by an earlier test cannot change what the dialogs offer.
struct Set {
    Set() {
        ResetSettings();
        gps = MakeGpsDocument({{0, 0, 100, 1}, {10, 0, 110, 1}, {20, 0, 120, 1}});
        TAdditionalShift bird;
        std::strcpy(bird.m_szName, "BIRD");
        bird.m_dBack = 1.0;
        bird.m_dRight = 2.0;
        bird.m_nDragMode = 1;
        bird.m_dDragDistance = 5.0;
        gps->m_aAdditionalShifts = {bird};
        data = MakeDataDocument({"MAG"}, {{100, {1}}, {110, {2}}});
    }
    std::unique_ptr<SurveyDoc> gps, data;
};

TEST(AirborneSensorDef, OnlyTheXOfASensorPairIsRefusedAndTheDialogStays) {
    ScriptedMessages messages;
    TempDir dir;
    Set set;
    CAirborneSensorDef::Setup setup;
    setup.fileName = (dir / "out.dat").string();
    auto* dialog = new CAirborneSensorDef(nullptr, *set.data, setup);
    ASSERT_TRUE(dialog->Ready());
    wxListBox* fields = dialog->fields();
    // The offset to the right is shown with its sign turned: 2.0 right becomes dy=-2.00, while 1.0
    // back stays dx=1.00.
    ASSERT_EQ("BIRD_X dx=1.00 dy=-2.00 drag dist=5.00", fields->GetString(0));
    ASSERT_EQ("BIRD_Y dx=1.00 dy=-2.00 drag dist=5.00", fields->GetString(1));
    // Clears whatever the dialog selected at the start, so that BIRD_X ends up chosen without
    // BIRD_Y.
    for (unsigned i = 0; i < fields->GetCount(); ++i) fields->Deselect(static_cast<int>(i));
    fields->SetSelection(0);
    // Gives the return code a known value, so the check after the press can tell that the refused
    // export did not end the dialog with another one.
    dialog->SetReturnCode(0);
    wxCommandEvent press(wxEVT_BUTTON, CAirborneSensorDef::kExportNow);
    dialog->ProcessWindowEvent(press);
    EXPECT_EQ("Must select or deselect both BIRD_X BIRD_Y  for Geosoft or Surfer format",
              messages.last());
    EXPECT_EQ(0, dialog->GetReturnCode());
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dat"));
    dialog->Destroy();
}

TEST(AirborneSensorDef, NoDataDocumentEndsBeforeShowing) {
    ScriptedMessages messages;
    ResetSettings();
    auto gps = MakeGpsDocument({{0, 0, 100, 1}, {10, 0, 110, 1}});
    // The GPS document is passed where readings are expected, so there is nothing to export and
    // the constructor itself must report it.
    auto* dialog = new CAirborneSensorDef(nullptr, *gps, {});
    EXPECT_FALSE(dialog->Ready());
    EXPECT_TRUE(messages.Saw("There are no reading files opened or\nthere is time overlap"));
    dialog->Destroy();
}

TEST(ExportKvrDlg, TimeKeepsItsSourceAndLinesCoupleWithExportAll) {
    ScriptedMessages messages;
    Set set;
    auto* dialog = new CExportKVR(nullptr, *set.gps, "/tmp/x.kvr");
    ASSERT_TRUE(dialog->Ready());
    EXPECT_EQ("TIME", dialog->sourceList()->GetString(dialog->model().SourceOf(3)));
    EXPECT_EQ("MAG", dialog->sourceList()->GetString(dialog->model().SourceOf(8)));
    // Target 3 is tied to TIME: mapping another source to it must fail with a message.
    EXPECT_FALSE(dialog->model().Map(3, 0));
    EXPECT_EQ("CANNOT CHANGE THIS FIELD", messages.last());
    EXPECT_TRUE(dialog->allLines()->GetValue());
    EXPECT_EQ(1u, dialog->lineList()->GetCount());
    dialog->Destroy();

    auto other = MakeDataDocument({"A"}, {{1, {1}}});
    // With this flag at 0 the plain data document is not one of the accepted kinds, so the dialog
    // refuses it.
    other->m_bNoSavePrompt = 0;
    auto* refused = new CExportKVR(nullptr, *other, "/tmp/x.kvr");
    EXPECT_FALSE(refused->Ready());
    EXPECT_EQ("KVR Export only support on Airborne or Sarvo or KVR file(s)", messages.last());
    refused->Destroy();
}

}  // namespace
}  // namespace tarvex::test
