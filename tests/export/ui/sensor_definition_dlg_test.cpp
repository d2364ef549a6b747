/*
 * Tests the export settings dialog over small generated surveys, first by sending choice and
 * button events to a dialog that is not modal, then through the map view's Export Survey command,
 * where a timer answers the modal dialog. A layout choice decides which column buttons and fields
 * are enabled, a format choice rewrites the file name, and saving or exporting stores the
 * settings. The stored export defaults are shared by the whole process, so a test that changes
 * them puts a fresh ExportDefaults back at its end.
 */
#include "export/ui/sensor_definition_dlg.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "export/column_export/column_header.h"
#include "export/export_format.h"
#include "export/ui/export_services.h"
#include "export/ui/survey_export_command.h"
#include "gui/command_ids.h"
#include "model/document/doc_services.h"
#include "model/grid/grid.h"
#include "model/ui/survey_document.h"
#include "settings/export_defaults.h"
#include "settings/settings.h"
#include "support/export/extra_export_format.h"
#include "support/export/survey_builder.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "views/map/ui/map_view.h"

namespace tarvex {
namespace {

using test::ScriptedMessages;
using test::SurveyBuilder;
using test::TempDir;

// The allowed-column mask is derived from the same layout number, so the two settings agree as the
// dialog opens. The file name serves as text only: the tests that use this setup do not export.
SensorDefinitionSetup DialogSetup(int layout, const std::string& fileName = "/tmp/survey.dat") {
    SensorDefinitionSetup setup;
    setup.settings.m_nSensorType = layout;
    setup.settings.m_nAllowedMask = AllowedColumnsForLayout(layout);
    setup.settings.m_nForwardDirection = 0;
    setup.fileName = fileName;
    return setup;
}

// Runs the event loop for a while, so that timers tick.
void RunEventLoop(int milliseconds) {
    // Timers tick only while an event loop runs, and these tests have none of their own. The
    // activator makes this loop the current one and restores the previous one on return.
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    // Started before Run(), which would otherwise not return, since this timer's Exit() is what
    // ends the loop.
    stop.StartOnce(milliseconds);
    loop.Run();
}

void Choose(wxDialog* dialog, int id, int item) {
    auto* choice = static_cast<wxChoice*>(dialog->FindWindow(id));
    // SetSelection changes the control without sending an event, so the one a user's choice would
    // cause is built by hand, with the item index in its int value.
    choice->SetSelection(item);
    wxCommandEvent event(wxEVT_CHOICE, id);
    event.SetInt(item);
    choice->GetEventHandler()->ProcessEvent(event);
}

void Click(wxDialog* dialog, int id) {
    // Command events climb from the button to the dialog, and ProcessEvent runs the handlers
    // before it returns, so the effect can be checked right after the call.
    wxCommandEvent event(wxEVT_BUTTON, id);
    dialog->FindWindow(id)->GetEventHandler()->ProcessEvent(event);
}

std::string BlinkText(wxDialog* dialog) {
    return dialog->FindWindow(CSensorDefinition::kIdBlinkText)->GetLabel().ToStdString();
}

// No base station document is open here, so columns 26 and 25 are off and disabled while 27 stays
// available.
TEST(SensorDefinitionDlg, WithoutBaseStationTheWarningBlinksAndDiurnalIsOff) {
    ScriptedMessages messages;
    SurveyBuilder s;
    s.TwoLines();
    auto* dialog = new CSensorDefinition(nullptr, s.doc, DialogSetup(2));
    EXPECT_EQ("Export Setting", dialog->GetTitle());
    for (int bit : {26, 25}) {
        EXPECT_FALSE(dialog->ColumnButton(bit)->IsEnabled()) << bit;
        EXPECT_FALSE(dialog->ColumnButton(bit)->GetValue()) << bit;
    }
    EXPECT_TRUE(dialog->ColumnButton(27)->IsEnabled());
    ASSERT_TRUE(dialog->BlinkTimer().IsRunning());
    EXPECT_EQ(150, dialog->BlinkTimer().GetInterval());

    dialog->Show();
    EXPECT_EQ("", BlinkText(dialog));
    // At 150 ms a tick, 700 ms leaves room for four ticks, well short of the tenth, which blanks
    // the text. Only one tick is demanded, so a slow machine still passes.
    RunEventLoop(700);  // a few ticks of the real timer
    EXPECT_GE(dialog->BlinkCounter(), 1);
    EXPECT_EQ(CSensorDefinition::kNoBaseStationText, BlinkText(dialog));
    // Nine ticks shown, one blank.
    dialog->BlinkTimer().Stop();
    while (dialog->BlinkCounter() != 9) dialog->BlinkTimer().Notify();
    EXPECT_EQ(CSensorDefinition::kNoBaseStationText, BlinkText(dialog));
    // Notify() runs the tick at once, without waiting for the timer: the tick after count 9 blanks
    // the text, and the next one brings it back.
    dialog->BlinkTimer().Notify();
    EXPECT_EQ("", BlinkText(dialog));
    dialog->BlinkTimer().Notify();
    EXPECT_EQ(CSensorDefinition::kNoBaseStationText, BlinkText(dialog));
    dialog->Destroy();
}

// The dialog is handed s.doc alone, so it has to find the open base station by itself; base must
// therefore stay alive while the dialog is built.
TEST(SensorDefinitionDlg, OpenBaseStationAllowsTheDiurnalColumns) {
    ScriptedMessages messages;
    SurveyBuilder s;
    s.TwoLines();
    SurveyBuilder base(kDocBaseStation);
    base.AddReading(50000, 0, 30);
    base.AddReading(50010, 0, 0);
    auto* dialog = new CSensorDefinition(nullptr, s.doc, DialogSetup(2));
    EXPECT_TRUE(dialog->ColumnButton(26)->IsEnabled());
    EXPECT_TRUE(dialog->ColumnButton(26)->GetValue());
    EXPECT_FALSE(dialog->BlinkTimer().IsRunning());
    dialog->Destroy();
}

// Goes from layout 2 to 0 and back. Layout 0 switches columns 28 and 27 off, yet both are on again
// under layout 2, so the user's choice has to be remembered apart from what the buttons show at
// the moment.
TEST(SensorDefinitionDlg, LayoutChangeKeepsTheUsersColumnChoice) {
    ScriptedMessages messages;
    SurveyBuilder s;
    auto* dialog = new CSensorDefinition(nullptr, s.doc, DialogSetup(2));
    EXPECT_EQ("HORIZ.\nGRADIENT", dialog->ColumnButton(27)->GetLabel());
    Choose(dialog, CSensorDefinition::kIdLayout, 0);
    EXPECT_EQ("  NO\nGRADIENT", dialog->ColumnButton(27)->GetLabel());
    for (int bit : {28, 27}) {
        EXPECT_FALSE(dialog->ColumnButton(bit)->IsEnabled()) << bit;
        EXPECT_FALSE(dialog->ColumnButton(bit)->GetValue()) << bit;
    }
    EXPECT_FALSE(dialog->FindWindow(CSensorDefinition::kIdBias)->IsEnabled());
    Choose(dialog, CSensorDefinition::kIdLayout, 2);
    EXPECT_TRUE(dialog->ColumnButton(27)->GetValue());
    EXPECT_TRUE(dialog->ColumnButton(28)->GetValue());
    Choose(dialog, CSensorDefinition::kIdLayout, 4);  // vertical: no walking direction
    EXPECT_FALSE(dialog->FindWindow(CSensorDefinition::kDirectionIds[0])->IsEnabled());
    EXPECT_TRUE(dialog->FindWindow(CSensorDefinition::kIdBias)->IsEnabled());
    // Layout 8 disables the bias field again but leaves the separation field enabled.
    Choose(dialog, CSensorDefinition::kIdLayout, 8);
    EXPECT_EQ("FIELD", dialog->ColumnButton(29)->GetLabel());
    EXPECT_FALSE(dialog->FindWindow(CSensorDefinition::kIdBias)->IsEnabled());
    EXPECT_TRUE(dialog->FindWindow(CSensorDefinition::kIdSeparation)->IsEnabled());
    dialog->Destroy();

    // Set before the second dialog is built, as the constructor fills the layout list. Of the nine
    // layouts 0 to 8, eight remain.
    s.doc.m_bGeographic = 1;  // no two-line layout for degree positions
    dialog = new CSensorDefinition(nullptr, s.doc, DialogSetup(0));
    EXPECT_EQ(8u,
              static_cast<wxChoice*>(dialog->FindWindow(CSensorDefinition::kIdLayout))->GetCount());
    EXPECT_FALSE(dialog->FindWindow(CSensorDefinition::kIdSerialMode)->IsShown());
    dialog->Destroy();
}

// Each layout names its column buttons, some in two lines: every button gets the room its
// label needs, whichever layout the dialog opened with.
TEST(SensorDefinitionDlg, EveryLayoutShowsItsButtonLabelsWhole) {
    ScriptedMessages messages;
    SurveyBuilder s;
    auto* dialog = new CSensorDefinition(nullptr, s.doc, DialogSetup(0));
    for (int layout = 0; layout <= 8; ++layout) {
        Choose(dialog, CSensorDefinition::kIdLayout, layout);
        for (int id : CSensorDefinition::kColumnButtonIds) {
            wxWindow* button = dialog->FindWindow(id);
            // A hidden button takes no part in the dialog's arrangement, so its size says nothing
            // about its label.
            if (!button->IsShown()) continue;
            // GetBestSize follows the current label, so it is asked again after each layout
            // change. Height counts as well as width because some labels have two lines.
            const wxSize shown = button->GetSize(), needed = button->GetBestSize();
            EXPECT_TRUE(shown.x >= needed.x && shown.y >= needed.y)
                << "layout " << layout << ", \"" << button->GetLabel() << "\" shown " << shown.x
                << "x" << shown.y << ", needs " << needed.x << "x" << needed.y;
        }
    }
    dialog->Destroy();
}

// Item 1 is Geosoft, with extension xyz. "survey.dat" has its extension swapped and "survey" gets
// one added; in "/d.v2/survey" the only dot belongs to the directory, so it must not be taken for
// the start of an extension.
TEST(SensorDefinitionDlg, FormatChangeSwapsOrAddsTheExtension) {
    ScriptedMessages messages;
    SurveyBuilder s;
    for (const auto& [name, expected] :
         {std::pair{"/d/survey.dat", "/d/survey.xyz"}, std::pair{"/d/survey", "/d/survey.xyz"},
          std::pair{"/d.v2/survey", "/d.v2/survey.xyz"}}) {
        auto* dialog = new CSensorDefinition(nullptr, s.doc, DialogSetup(2, name));
        Choose(dialog, CSensorDefinition::kIdFormat, 1);
        EXPECT_EQ(expected,
                  static_cast<wxTextCtrl*>(dialog->FindWindow(CSensorDefinition::kIdFileName))
                      ->GetValue()
                      .ToStdString());
        dialog->Destroy();
    }
}

TEST(SensorDefinitionDlg, OutOfRangeValuesAreRefusedAndSaveSettingStores) {
    ScriptedMessages messages;
    SurveyBuilder s;
    auto* dialog = new CSensorDefinition(nullptr, s.doc, DialogSetup(2));
    auto* separation =
        static_cast<wxTextCtrl*>(dialog->FindWindow(CSensorDefinition::kIdSeparation));
    // Twice the upper limit of 1000000: the save is refused with a message, and the document keeps
    // its 1.0.
    separation->ChangeValue("2000000");
    Click(dialog, CSensorDefinition::kIdSaveSetting);
    EXPECT_EQ("\"Sensor separation\" must be a number from 0.01 to 1000000.", messages.last());
    EXPECT_EQ(1.0, s.doc.m_pGrid->m_export.m_dSensorSeparation);

    separation->ChangeValue("20000");  // beyond the old limit of the ini file, kept
    Choose(dialog, CSensorDefinition::kIdLayout, 3);
    Click(dialog, CSensorDefinition::kIdSaveSetting);
    // One save writes to two places: the export settings of the document's grid, and the program's
    // defaults for later exports.
    EXPECT_EQ(20000.0, s.doc.m_pGrid->m_export.m_dSensorSeparation);
    EXPECT_EQ(3, s.doc.m_pGrid->m_export.m_nSensorType);
    EXPECT_EQ(20000.0, AppExportDefaults().g_dExportSensorSeparation);
    EXPECT_TRUE(dialog->IsShown() || !dialog->IsModal());
    dialog->Destroy();
    // Later tests in the same process would otherwise start from the separation and layout saved
    // here.
    AppSettings().exportDefaults = ExportDefaults{};
}

// The map view's Export Survey on a generated two-line survey saved as "two_lines.stn" in
// dir, with the given stored format; answer(dialog) is called once the dialog runs modally
// and ends it. The document, its view and the services go when the export is done.
void ExportTwoLines(const TempDir& dir, int stored,
                    const std::function<void(CSensorDefinition&)>& answer) {
    // A copy of the current services, put back at the end so that the export services installed
    // here do not leak into other tests.
    const DocServices saved = Services();
    InstallExportServices();
    auto* doc = new CTarvex96Doc;
    SurveyBuilder s(*doc, kDocMappedSurvey);
    s.TwoLines();
    // The qualified name runs SurveyDoc's version even if CTarvex96Doc overrides it. The path
    // matters because the proposed export file takes its folder and base name from it.
    doc->SurveyDoc::SetPathName((dir / "two_lines.stn").string());
    doc->m_pGrid->m_export.m_nSensorType = 2;
    doc->m_pGrid->m_export.m_nFileFormat = stored;
    auto* view = new CTarvex96View;
    view->SetDocument(doc);
    wxTimer press;
    // ProcessEvent below blocks while the dialog is modal, so the answer has to come from a timer
    // that ticks inside the dialog's own loop.
    press.Bind(wxEVT_TIMER, [&press, &answer](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<CSensorDefinition*>(window);
            // The modal check passes over a dialog that exists but is not running yet, or one left
            // from an earlier test and still waiting to be deleted.
            if (dialog && dialog->IsModal()) {
                // Stopped before answering, so that a loop run by the answer cannot make this
                // handler answer a second time.
                press.Stop();
                answer(*dialog);
            }
        }
    });
    press.Start(50);
    wxCommandEvent command(wxEVT_MENU, cmd::kExportSurvey);
    view->ProcessEvent(command);
    // Covers the case where no dialog came up and the timer is still running.
    press.Stop();
    delete view;  // the document goes with its last view
    // Restored only after the view and its document are gone, so they are torn down with the same
    // services they ran with.
    Services() = saved;
}

// The stored format is shared with the channel export, which may leave its text format
// there: the survey export then offers Surfer, with Surfer's file name.
TEST(SensorDefinitionDlg, MapViewCommandExportsTheSurvey) {
    struct Case {
        int stored;
        const char* file;
        const char* header;
    } cases[] = {
        {kFormatGeosoft, "two_lines.xyz", "/          X           Y    LEFT_RDG"},
        {kFormatText, "two_lines.dat", "           X           Y    LEFT_RDG"},
    };
    for (const Case& c : cases) {
        ScriptedMessages messages;
        TempDir dir;
        ExportTwoLines(dir, c.stored, [](CSensorDefinition& dialog) {
            Click(&dialog, CSensorDefinition::kIdExportNow);
        });
        const auto written = dir / c.file;
        EXPECT_TRUE(std::filesystem::exists(written)) << c.stored;
        if (std::filesystem::exists(written)) {
            // Position 0 means the file begins with the header. The leading "/" is what sets the
            // Geosoft header apart from the Surfer one.
            EXPECT_EQ(0u, TempDir::Read(written).find(c.header)) << c.stored;
        }
        EXPECT_TRUE(messages.requests().empty()) << messages.last();
        // The stored number is mapped through ColumnFormatOf, because the channel export's text
        // format is not itself one of the column export's choices.
        EXPECT_EQ(ColumnFormatOf(c.stored), AppExportDefaults().g_iExportFileFormat);
        AppSettings().exportDefaults = ExportDefaults{};
    }
}

// The format choice lists the formats the column export offers, a format added beside the
// program's own included and one only the channel export offers left out; the export
// writes the chosen format under its extension, layout and stored number.
TEST(SensorDefinitionDlg, TheFormatChoiceListsTheFormatsTheColumnExportOffers) {
    const auto format = [](const char* text, const char* extension, unsigned offeredBy) {
        return test::MadeUpExportFormat(text, extension, offeredBy, true);
    };
    // Both extra formats are locals that must outlive the export below: the first is offered to
    // the column export, the second only to the channel export, so "Tabbed" must be absent from
    // the list.
    const test::ExtraExportFormat hashed(format("Hashed", "hsh", kOfferedByColumnExport));
    const test::ExtraExportFormat channelOnly(format("Tabbed", "tab", kOfferedByChannelExport));
    ScriptedMessages messages;
    TempDir dir;
    std::vector<std::string> lines;
    std::string proposed;
    // The list and the proposed name are copied into locals, because the dialog is gone by the
    // time ExportTwoLines returns.
    ExportTwoLines(dir, kFormatGeosoft, [&](CSensorDefinition& dialog) {
        auto* choice = static_cast<wxChoice*>(dialog.FindWindow(CSensorDefinition::kIdFormat));
        for (unsigned k = 0; k < choice->GetCount(); ++k)
            lines.push_back(choice->GetString(k).utf8_string());
        EXPECT_EQ("Geosoft", choice->GetStringSelection());
        // Item 2 is "Hashed", which follows Surfer at 0 and Geosoft at 1.
        Choose(&dialog, CSensorDefinition::kIdFormat, 2);
        proposed = static_cast<wxTextCtrl*>(dialog.FindWindow(CSensorDefinition::kIdFileName))
                       ->GetValue()
                       .utf8_string();
        Click(&dialog, CSensorDefinition::kIdExportNow);
    });
    EXPECT_EQ((std::vector<std::string>{"Surfer", "Geosoft", "Hashed"}), lines);
    EXPECT_EQ((dir / "two_lines.hsh").string(), proposed);
    const auto written = dir / "two_lines.hsh";
    // Fatal on purpose: the text checks below need the file, and the last message tells why it was
    // not written.
    ASSERT_TRUE(std::filesystem::exists(written)) << messages.last();
    const std::string text = TempDir::Read(written);
    EXPECT_EQ(0u, text.find("#          X           Y    LEFT_RDG")) << text;
    EXPECT_NE(std::string::npos, text.find("\r\nLINE 1\r\n")) << text;
    // The number kept is the one the added format reports for itself, not its position 2 in the
    // list.
    EXPECT_EQ(hashed.stored(), AppExportDefaults().g_iExportFileFormat);
    AppSettings().exportDefaults = ExportDefaults{};
}

}  // namespace
}  // namespace tarvex
