// File > "GPS Survey Wizard...." through the main window's menu: routes planned from two
// points saved as a GPX file, put onto a receiver drive, and the pages' refusals.
#include "positioning/ui/gps_survey_wizard.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/command_ids.h"
#include "platform/open_document_files.h"
#include "platform/removable_drives.h"
#include "positioning/gps_routes/upload_figures.h"
#include "positioning/ui/gps_field_commands.h"
#include "settings/cs_info.h"
#include "settings/positioning_settings.h"
#include "settings/settings.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "support/ui/control_events.h"
#include "support/ui/main_frame_fixture.h"
#include "support/ui/when_shown.h"

namespace tarvex {
namespace {

using test::Press;
using test::WhenShown;

// Counts each place where the text starts, since the search resumes one character after the last
// hit and not past it. For the tags counted here this equals the number of elements: "<rte><rte>"
// gives 2.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Every test goes through RunWizard, which opens the wizard from the menu and hands it to the
// test's own steps while it is on screen. Those steps press the wizard's buttons, read the
// refusals from messages and, where a save is tested, finish the wizard themselves. Files and
// settings are checked after RunWizard has returned, when the wizard is closed.
class GpsSurveyWizard : public test::MainFrameFixture {
protected:
    // The base set-up comes first because the commands are installed into its frame. The menu bar
    // is rebuilt last so that the installed command can be chosen from it.
    void SetUp() override {
        MainFrameFixture::SetUp();
        ResetCsSettings();
        InstallGpsFieldCommands(*frame);
        frame->RebuildMenuBar();
    }
    void TearDown() override {
        // A test may have put in a lambda that refers to its own locals. The real finder goes back
        // before the frame is torn down, so nothing can call the lambda once those locals are
        // gone.
        RemovableDrives() = FindRemovableDrives;
        MainFrameFixture::TearDown();
    }
    // The steps are handed to WhenShown before the menu command is chosen, because the wizard runs
    // modally inside Choose. The acted flag catches a wizard that never appeared, which would
    // otherwise let the test pass with no step run.
    void RunWizard(std::function<void(CGpsSurveyWizard&)> act) {
        bool acted = false;
        WhenShown<CGpsSurveyWizard>([&](CGpsSurveyWizard& wizard) {
            EXPECT_EQ(wizard.GetTitle(), "Create GPS routes");
            act(wizard);
            acted = true;
            // Steps that finished the wizard have already ended the modal loop. For the others,
            // including steps cut short by a failed ASSERT, which returns only from act, the
            // wizard is cancelled here so that Choose can return.
            if (wizard.IsModal()) wizard.EndModal(wxID_CANCEL);
        });
        Choose(cmd::kGpsSurveyWizard, "GPS Survey Wizard....");
        EXPECT_TRUE(acted);
    }
    // Type page → two points 1000 m due north → parallel page with both sides, 2 routes
    // each, 10 points per route → upload page.
    void PlanNorthRoutes(CGpsSurveyWizard& wizard) {
        wizard.m_byPoints->SetValue(true);
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_pointsPage);
        wizard.m_startLon->SetValue("15");
        wizard.m_startLat->SetValue("52");
        wizard.m_endLon->SetValue("15");
        wizard.m_endLat->SetValue("52.008987355");
        Press(wizard, wxID_FORWARD);
        // The last message is printed on failure because a refused page stays where it is, and the
        // message tells which field was refused.
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_parallelPage) << messages.last();
        test::SetChecked(wizard.m_createParallel, true);
        test::Choose(wizard.m_side, "Both sides");
        wizard.m_spacing->SetValue("100");
        wizard.m_routeCount->SetNumber(2);
        test::SetChecked(wizard.m_useMaxDistance, false);
        test::SetChecked(wizard.m_insertPoints, true);
        test::Choose(wizard.m_insertBy, "Total per route");
        // With a total per route the spacing between points follows from the count, so the
        // separation field must be closed to input.
        EXPECT_FALSE(wizard.m_separation->IsEnabled());
        wizard.m_pointsPerRoute->SetNumber(10);
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_uploadPage) << messages.last();
        // The base route and two on each side make 5 routes of 1000 m, so 5000 m in all. They
        // enclose 4 strips 100 m wide and 1000 m long, which is 400000 sq.m, and due north is
        // azimuth 0.
        EXPECT_EQ(wizard.m_totalDistance->GetLabel(), "5000.0 m");
        EXPECT_EQ(wizard.m_area->GetLabel(), "400000.0 sq.m");
        EXPECT_EQ(wizard.m_totalRoutes->GetLabel(), "5");
        EXPECT_EQ(wizard.m_surveyAzimuth->GetLabel(), "0.0");
    }

    test::TempDir dir;
    test::ScriptedMessages messages;
};

TEST_F(GpsSurveyWizard, SavesFiveRoutesOfTwelvePointsAsGpx) {
    const std::string gpx = (dir / "survey.gpx").string();
    RunWizard([&](CGpsSurveyWizard& wizard) {
        // Stands in for the file dialog: the proposed folder and name are ignored and the test's
        // own path is returned.
        wizard.chooseGpxPath = [&](const std::string&, const std::string&) { return gpx; };
        PlanNorthRoutes(wizard);
        test::Choose(wizard.m_handling, "Save as GPX file");
        // A blank prefix must be refused without leaving the page, so that the same Finish button
        // works once the prefix is filled in.
        wizard.m_gridPrefix->SetValue("");
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(messages.last(), kBlankPrefixText);
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_uploadPage);
        wizard.m_gridPrefix->SetValue("L");
        Press(wizard, wxID_FORWARD);  // Finish
        EXPECT_FALSE(wizard.IsModal());
    });
    const std::string text = test::TempDir::Read(gpx);
    EXPECT_EQ(Count(text, "<rte>"), 5);
    // The 10 inserted points come on top of the two ends, so each route has 12 points and the 5
    // routes have 60.
    EXPECT_EQ(Count(text, "<rtept "), 60);
    // The total of 60 could also come from uneven routes, so each stretch from <rte> to its </rte>
    // is counted by itself.
    for (std::size_t at = text.find("<rte>"); at != std::string::npos;
         at = text.find("<rte>", at + 1))
        EXPECT_EQ(Count(text.substr(at, text.find("</rte>", at) - at), "<rtept "), 12);
    // Checks only that the file is well-formed XML, not that it follows a GPX schema. The xmllint
    // program must be on the path, or the shell's exit code fails the test.
    EXPECT_EQ(std::system(("xmllint --noout " + gpx).c_str()), 0);
    const Settings& s = AppSettings();
    EXPECT_EQ(s.positioning.m_strGpxSaveFile, gpx);
    EXPECT_EQ(s.positioning.m_nGpxParallelSide, 2);
    EXPECT_EQ(s.positioning.m_nGpxUploadMethod, 1);
    EXPECT_EQ(s.positioning.m_strGpxEndLat, "52.008987355");
}

// A name the save refused (an open document's file) is not offered again: the next choice
// starts from a name beside it, and the settings keep the last name saved.
TEST_F(GpsSurveyWizard, ARefusedNameIsNotProposedAgain) {
    const std::string survey = dir.Write("survey.gpx", "an open survey").string();
    const std::string other = (dir / "routes.gpx").string();
    // Only the address of this variable matters: it identifies the open document, and the same
    // address must be given to ForgetOpenDocument.
    const int document = 0;
    NoteOpenDocumentFile(&document, survey);
    AppSettings().positioning.m_strGpxSaveFile = survey;
    std::vector<std::string> offered;
    RunWizard([&](CGpsSurveyWizard& wizard) {
        wizard.chooseGpxPath = [&](const std::string& folder, const std::string& name) {
            offered.push_back((std::filesystem::path(folder) / name).string());
            // The first answer is the open survey, which the save must refuse. Later answers give
            // a free name.
            return offered.size() == 1 ? survey : other;
        };
        PlanNorthRoutes(wizard);
        test::Choose(wizard.m_handling, "Save as GPX file");
        wizard.m_gridPrefix->SetValue("L");
        Press(wizard, wxID_FORWARD);  // Finish: the open survey's file is refused
        EXPECT_TRUE(wizard.IsModal());
        Press(wizard, wxID_FORWARD);
        EXPECT_FALSE(wizard.IsModal());
    });
    // The note holds the address of a local, so it has to be removed before the test returns.
    ForgetOpenDocument(&document);
    const std::string proposed = (dir / "survey-export.gpx").string();
    // Both proposals are the same: the open survey is already avoided at the first one, and its
    // refusal changes nothing for the second.
    EXPECT_EQ(offered, (std::vector<std::string>{proposed, proposed}));
    EXPECT_EQ(test::TempDir::Read(survey), "an open survey");
    EXPECT_EQ(AppSettings().positioning.m_strGpxSaveFile, other);
}

TEST_F(GpsSurveyWizard, UploadsOntoTheReceiverDriveAndStartsTheApplication) {
    std::filesystem::create_directories(dir / "receiver" / "Garmin" / "GPX");
    // The closing slash is needed because folder and file names are appended to this root as plain
    // text.
    const std::string receiver = (dir / "receiver").string() + "/";
    bool connected = false;
    // The connected flag is read at every call, so setting it between two presses of Finish acts
    // like plugging the receiver in while the wizard is open.
    RemovableDrives() = [&](std::vector<std::string>& roots) {
        roots.clear();
        if (connected) roots.push_back(receiver);
        return 0;
    };
    const std::string started = (dir / "started.txt").string();
    // The script writes its arguments to a .part file and then renames it. The final name
    // therefore appears only with its whole text, which the wait at the end of the test relies on.
    const std::string application =
        dir.Write("planner", "#!/bin/sh\necho \"$@\" > " + started + ".part && mv " + started +
                                 ".part " + started + "\n")
            .string();
    ::chmod(application.c_str(), 0755);
    std::string offeredFolder;
    RunWizard([&](CGpsSurveyWizard& wizard) {
        wizard.chooseGpxPath = [&](const std::string& folder, const std::string&) {
            offeredFolder = folder;
            return folder + "grid.gpx";
        };
        PlanNorthRoutes(wizard);
        test::Choose(wizard.m_handling, "Upload into GPS receiver (must be connected)");
        wizard.m_gridPrefix->SetValue("L");
        test::SetChecked(wizard.m_startApplication, true);
        wizard.m_applicationPath->SetValue(application);
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(messages.last(), kUploadFailedText) << "no receiver yet";
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_uploadPage);
        connected = true;
        Press(wizard, wxID_FORWARD);
        EXPECT_FALSE(wizard.IsModal());
    });
    EXPECT_EQ(offeredFolder, receiver + "Garmin/GPX/");
    const std::string written = receiver + "Garmin/GPX/grid.gpx";
    EXPECT_EQ(Count(test::TempDir::Read(written), "<rte>"), 5);
    // An upload keeps the bare file name, while a save to disk keeps the full path.
    EXPECT_EQ(AppPositioningSettings().m_strGpxUploadFile, "grid.gpx");
    // The application runs on its own, so its output is awaited for up to 500 x 10 ms, about 5
    // seconds. If it never comes, the comparison below fails.
    for (int i = 0; i < 500 && !std::filesystem::exists(started); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(test::TempDir::Read(started), written + "\n");
}

TEST_F(GpsSurveyWizard, StartPointPageAndParallelPageRefusals) {
    RunWizard([&](CGpsSurveyWizard& wizard) {
        wizard.m_byStart->SetValue(true);
        test::Choose(wizard.m_units, "feet");
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_startPage);
        // An empty coordinate is refused by its field's name, as any text that is none.
        wizard.m_fromLon->SetValue("");
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(messages.last(),
                  "\"Start longitude\" must be a longitude from -180 to 180 degrees: \"15.5\", "
                  "\"15 30\" or \"15 30 0 W\".");
        wizard.m_fromLon->SetValue("15");
        // Degrees and minutes with a hemisphere letter are accepted as well as plain degrees; this
        // is 45.5 degrees south.
        wizard.m_fromLat->SetValue("45 30 S");
        wizard.m_azimuth->SetValue("90");
        wizard.m_length->SetValue("-5");
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(messages.last(), "Route length is zero or negative. Please correct.");
        wizard.m_length->SetValue("1000");
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_parallelPage);
        // The plan is held in metres whatever unit was typed: 1000 feet x 0.3048 = 304.8 m.
        EXPECT_NEAR(wizard.m_plan.baseLength, 304.8, 1e-9);
        test::SetChecked(wizard.m_createParallel, true);
        wizard.m_spacing->SetValue("0");
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(messages.last(), "Route serapation is 0 or negative. Please correct.");
        // Without parallel routes the zero spacing no longer matters, and the side choice is
        // disabled.
        test::SetChecked(wizard.m_createParallel, false);
        EXPECT_FALSE(wizard.m_side->IsEnabled());
        Press(wizard, wxID_BACKWARD);
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_startPage);
    });
    EXPECT_EQ(AppPositioningSettings().m_nGpxUnits, 0) << "nothing is kept without Finish";
}

}  // namespace
}  // namespace tarvex
