// What the wizards and tool dialogs are given from the settings and what comes back, for
// each way they can end.
#include <limits>

#include <gtest/gtest.h>

#include "app/launchers/gps_download_launch.h"
#include "model/document/survey_doc.h"
#include "platform/open_document_files.h"
#include "positioning/base_gps_wizard_launch.h"
#include "processing/destripe/destripe_settings.h"
#include "settings/import_settings.h"
#include "settings/settings_handover.h"
#include "settings/shell_settings.h"
#include "support/fresh_app_state.h"
#include "support/scripted_messages.h"
#include "support/stored_settings_section.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// The settings count columns from 1 and the setup counts them from 0, so a stored line column 4
// goes in as 3 and must come back as 4. An offset changed on one side has to be changed on the
// other.
TEST(LauncherRules, DestripeColumnsAndSeparationGoInAndComeBack) {
    Settings settings;
    settings.processing.m_nDestripeXColumn = 1;
    settings.processing.m_nDestripeLineColumn = 4;
    struct Case {
        double stored, passed;
        bool byDistance;
    };
    // The sign of the stored separation carries the split mode, and the setup gets the magnitude
    // and a flag instead. -2.5 becomes 2.5 with splitByDistance false and is stored again as -2.5;
    // 2.5 keeps its value with the flag true. Zero counts as splitting by distance.
    for (const Case& c : {Case{-2.5, 2.5, false}, Case{2.5, 2.5, true}, Case{0.0, 0.0, true}}) {
        settings.processing.m_dDestripeLineSeparation = c.stored;
        const DestripeSetup setup = DestripeSetupFromSettings(settings.processing);
        EXPECT_EQ(setup.xColumn, 0);
        EXPECT_EQ(setup.lineColumn, 3);
        EXPECT_EQ(setup.separation, c.passed);
        EXPECT_EQ(setup.splitByDistance, c.byDistance);
        // Storing into fresh settings shows that the values are rebuilt from the setup alone, not
        // left over from the settings it was made from.
        Settings back;
        StoreDestripeSetup(setup, back.processing);
        EXPECT_EQ(back.processing.m_nDestripeXColumn, 1);
        EXPECT_EQ(back.processing.m_nDestripeLineColumn, 4);
        EXPECT_EQ(back.processing.m_dDestripeLineSeparation, c.stored);
    }
}

// A remembered output that has since been opened as a survey is not offered to write over.
TEST(LauncherRules, DestripeNeverProposesAnOpenDocumentsFile) {
    test::TempDir dir;
    const std::string survey = dir.Write("survey.dat", "an open survey").string();
    // The address of this integer stands in for the document: the open-file notes take a pointer
    // as the key, so no real document is needed. The same address must be given to forget the
    // note.
    const int document = 0;
    NoteOpenDocumentFile(&document, survey);
    Settings settings;
    settings.processing.m_strDestripeInputFile = (dir / "in.dat").string();
    // Both remembered outputs point at the open survey, so each must be replaced by a name of its
    // own in the same folder: survey-export.dat for the data and survey-statistics.dat for the
    // statistics.
    settings.processing.m_strDestripeOutputFile = survey;
    settings.processing.m_strDestripeStatsFile = survey;
    const DestripeSetup setup = DestripeSetupFromSettings(settings.processing);
    // The note has to stand while the setup is made, and is dropped before the checks so that it
    // does not reach later tests in the same process.
    ForgetOpenDocument(&document);
    EXPECT_EQ(setup.outputFile, (dir / "survey-export.dat").string());
    EXPECT_EQ(setup.statsFile, (dir / "survey-statistics.dat").string());
}

// A dialog that edits the working copy and ends as told.
SettingsDialog Editing(DialogEnd end, std::string* title = nullptr) {
    // The returned dialog keeps the title pointer, so the caller's string must outlive the launch.
    // The edits are spread over the positioning, kvr and processing sections so that a launch
    // copying back too much shows up in the settings.
    return [end, title](const std::string& shownTitle, Settings& working) {
        if (title) *title = shownTitle;
        working.positioning.m_strInterpDataFile = "edited.dat";
        working.positioning.m_aInterpAuxFiles = {"aux1.dat"};
        working.positioning.m_nGpxUnits = 9;
        working.kvr.m_dSimMagRate = 42.0;
        working.processing.m_strCmpFieldLine = "not in these sections";
        return end;
    };
}

// Which endings count as acceptance differs by launch: the interpolator takes its values back on
// OK and Finish, the survey on Finish alone, and the simulation leaves these fields as they were
// even on OK. The interpolator files and the GPX units are both in the positioning section, yet
// each launch brings back just its own, so copying the whole section would fail here.
TEST(LauncherRules, EachLaunchCopiesItsSectionsBackOnlyAfterItsEnding) {
    struct Case {
        const char* name;
        const SettingsLaunch& launch;
        DialogEnd end;
        bool interpolator, gpx;  // what came back
    };
    const Case cases[] = {
        {"interpolator OK", InterpolatorLaunch(), DialogEnd::Ok, true, false},
        {"interpolator Finish", InterpolatorLaunch(), DialogEnd::Finish, true, false},
        {"interpolator Cancel", InterpolatorLaunch(), DialogEnd::Cancel, false, false},
        {"survey Finish", GpsSurveyLaunch(), DialogEnd::Finish, false, true},
        {"survey OK", GpsSurveyLaunch(), DialogEnd::Ok, false, false},
        {"survey Cancel", GpsSurveyLaunch(), DialogEnd::Cancel, false, false},
        {"simulate OK", SimulateKvrLaunch(), DialogEnd::Ok, false, false},
    };
    for (const Case& c : cases) {
        Settings settings;
        const Settings before = settings;
        // The dialog's ending is handed back unchanged, including the endings after which no edit
        // is kept.
        EXPECT_EQ(LaunchWithSettings(c.launch, settings, Editing(c.end)), c.end) << c.name;
        EXPECT_EQ(settings.positioning.m_strInterpDataFile,
                  c.interpolator ? "edited.dat" : before.positioning.m_strInterpDataFile)
            << c.name;
        EXPECT_EQ(settings.positioning.m_aInterpAuxFiles.size(), c.interpolator ? 1u : 0u)
            << c.name;
        EXPECT_EQ(settings.positioning.m_nGpxUnits, c.gpx ? 9 : before.positioning.m_nGpxUnits)
            << c.name;
        // The KVR rate and the comparison line are edited by the dialog in each case and must keep
        // their old values in all of them.
        EXPECT_EQ(settings.kvr.m_dSimMagRate, before.kvr.m_dSimMagRate) << c.name;
        EXPECT_EQ(settings.processing.m_strCmpFieldLine, before.processing.m_strCmpFieldLine)
            << c.name;
    }
    std::string title;
    Settings settings;
    // Ending with Cancel lets the title be read without the edits reaching the settings, so one
    // settings object serves all three launches.
    LaunchWithSettings(InterpolatorLaunch(), settings, Editing(DialogEnd::Cancel, &title));
    EXPECT_EQ(title, "Data position interpolation");
    LaunchWithSettings(GpsSurveyLaunch(), settings, Editing(DialogEnd::Cancel, &title));
    EXPECT_EQ(title, "Create GPS routes");
    LaunchWithSettings(SimulateKvrLaunch(), settings, Editing(DialogEnd::Cancel, &title));
    EXPECT_EQ(title, "Create KVR synthetic data set");
}

std::time_t Noon(int year, int month, int day) {
    std::tm when{};
    // The tm structure counts years from 1900 and months from 0, so May 2026 is stored as 126 and
    // 4.
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = 12;
    // A negative value lets mktime work out whether daylight saving time applies, so the result is
    // noon on the local clock in summer and winter alike.
    when.tm_isdst = -1;
    return std::mktime(&when);
}

TEST(LauncherRules, BaseWizardDates) {
    const std::time_t now = Noon(2026, 5, 17);
    struct Case {
        int year, month, day;
        int expectYear, expectMonth, expectDay;
    };
    // A date that does not exist falls back to the day of `now`. mktime on its own would carry the
    // surplus over, turning 31 April into 1 May, so the day has to be checked against its month.
    // Leap years follow the full Gregorian rule: 29 February is kept in 2024 but refused in 2100,
    // which divides by 100 and not by 400.
    const Case cases[] = {
        {1999, 2, 28, 1999, 2, 28},
        {1800, 2, 28, 2026, 5, 17},  // before 1900: today
        {2020, 13, 1, 2026, 5, 17},
        {2020, 0, 1, 2026, 5, 17},
        {2020, 1, 32, 2026, 5, 17},
        {2020, 1, 0, 2026, 5, 17},
        // No day of its month: today, never the first of the next month.
        {2024, 4, 31, 2026, 5, 17},
        {2100, 2, 29, 2026, 5, 17},
        {2023, 2, 29, 2026, 5, 17},
        {2024, 2, 29, 2024, 2, 29},
    };
    for (const Case& c : cases) {
        const std::time_t date = BaseWizardStartDate(c.year, c.month, c.day, now);
        std::tm local{};
        ASSERT_TRUE(localtime_r(&date, &local));
        // `now` is given as noon, so this also shows that the fallback to today is cut back to the
        // start of the day.
        EXPECT_EQ(local.tm_hour, 0) << "local midnight";
        Settings settings;
        StoreBaseWizardDate(date, settings);
        EXPECT_EQ(settings.positioning.m_nBaseGpsYear, c.expectYear)
            << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(settings.positioning.m_nBaseGpsMonth, c.expectMonth);
        EXPECT_EQ(settings.positioning.m_nBaseGpsDay, c.expectDay);
    }
    Settings settings;
    // The largest time value lies too many years ahead for the int year of a tm, so it cannot be
    // converted to a calendar date. All three fields are then stored as 0 instead of being left
    // half filled.
    StoreBaseWizardDate(std::numeric_limits<std::time_t>::max(), settings);
    EXPECT_EQ(settings.positioning.m_nBaseGpsYear, 0);
    EXPECT_EQ(settings.positioning.m_nBaseGpsMonth, 0);
    EXPECT_EQ(settings.positioning.m_nBaseGpsDay, 0);
}

TEST(LauncherRules, BaseWizardNeedsTheLibraryAndTakesBackOnlyOnFinish) {
    test::ScriptedMessages messages;
    Settings settings;
    settings.positioning.m_nBaseGpsYear = 1800;  // an invalid stored date still opens the wizard
    int shown = 0;
    auto wizard = [&](DialogEnd end) {
        // `end` is captured by value because the outer lambda's parameter is gone by the time the
        // wizard runs, while `shown` is captured by reference so that all the wizards made here
        // share one count.
        return [&shown, end](const std::string& title, Settings& working, std::time_t& date) {
            ++shown;
            EXPECT_EQ(title, "GPS BASE WIZARD");
            working.positioning.m_bBaseUsePps = 1;
            working.positioning.m_aBaseOutputFiles = {"out.dat"};
            date = Noon(2011, 7, 9);
            return end;
        };
    };
    // The false argument reports the library as not loaded. The launch must then end as Cancel
    // with one message, before the wizard is shown, although this wizard would have ended with
    // Finish.
    EXPECT_EQ(LaunchBaseGpsWizard(settings, false, Noon(2026, 5, 17), wizard(DialogEnd::Finish)),
              DialogEnd::Cancel);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{
                  "Cannot proceed: Dynamic library libpcre2-8.so.0 is not loaded\n"
                  "Please re-install TARVEX or copy libpcre2-8.so.0 into program folder."}));

    LaunchBaseGpsWizard(settings, true, Noon(2026, 5, 17), wizard(DialogEnd::Cancel));
    EXPECT_EQ(settings.positioning.m_bBaseUsePps, 0);
    // The wizard opens on a valid date in place of the stored 1800, but after Cancel neither that
    // replacement nor the date picked in the wizard may be written back.
    EXPECT_EQ(settings.positioning.m_nBaseGpsYear, 1800);
    LaunchBaseGpsWizard(settings, true, Noon(2026, 5, 17), wizard(DialogEnd::Finish));
    // The cancelled and the finished run make two; the refused launch did not add to the count.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(settings.positioning.m_bBaseUsePps, 1);
    EXPECT_EQ(settings.positioning.m_aBaseOutputFiles, (std::vector<std::string>{"out.dat"}));
    EXPECT_EQ(settings.positioning.m_nBaseGpsYear, 2011);
    EXPECT_EQ(settings.positioning.m_nBaseGpsMonth, 7);
    EXPECT_EQ(settings.positioning.m_nBaseGpsDay, 9);
}

class GpsDownloadLauncher : public ::testing::Test {
protected:
    GpsDownloadServices Services() {
        GpsDownloadServices services;
        // The services capture the fixture and read its members when called, so they must not be
        // used after the test's fixture is gone.
        services.gpsOrColumnDocumentOpen = [this] { return gpsOpen; };
        services.programFilePath = [this](const std::string& name) {
            return (dir / name).string();
        };
        services.wizard = [this](const std::string& title, Settings& working,
                                 const std::string& style) {
            EXPECT_EQ(title, "Import GPS data");
            EXPECT_EQ(style, (dir / "babel-cvs.style").string());
            // This edit marks the working copy: finding the device in the settings afterwards
            // tells whether the launch took the wizard's values back.
            working.positioning.m_strBabelDevice = "garmin";
            return outcome;
        };
        services.openMap = [this](const std::string& path,
                                  const TSurferImportSettings& columns) -> SurveyDoc* {
            opens.push_back("map " + path + During(columns));
            return &positions;
        };
        services.openColumnFile = [this](const std::string& path,
                                         const TSurferImportSettings& columns) -> SurveyDoc* {
            opens.push_back("column " + path + During(columns));
            return &data;
        };
        services.removeNewestRecentFile = [this] { opens.push_back("recent removed"); };
        return services;
    }
    // The user's layout is no part of the settings the fresh state resets.
    void TearDown() override { SurferImportSettings() = TSurferImportSettings(); }

    // The columns an open is handed, the user's layout while it runs and its filter.
    static std::string During(const TSurferImportSettings& columns) {
        // The user's layout and the filter are read while the open is running, which catches
        // values that the launch sets for the open and puts back later. A typical entry ends in
        // "x5 user x2 filter 13".
        return " x" + std::to_string(columns.iXColumn) + " user x" +
               std::to_string(SurferImportSettings().iXColumn) + " filter " +
               std::to_string(AppShellSettings().g_iOpenFilterIndex);
    }

    // Members are built in this order and destroyed in reverse, so the fresh state is in place
    // before the documents exist and outlasts them.
    test::FreshAppState fresh;
    test::TempDir dir;
    test::ScriptedMessages messages;
    bool gpsOpen = false;
    GpsDownloadOutcome outcome;
    SurveyDoc positions, data;
    std::vector<std::string> opens;
};

TEST_F(GpsDownloadLauncher, RefusesWhileAGpsFileIsOpenOrTheStyleFileIsMissing) {
    gpsOpen = true;
    // The style file is present for the first launch, so the open GPS file is the sole reason for
    // that refusal; the second launch has the two conditions the other way round.
    dir.Write("babel-cvs.style", "style");
    EXPECT_EQ(LaunchGpsDownloadWizard(AppSettings(), Services()), DialogEnd::Cancel);
    gpsOpen = false;
    std::filesystem::remove(dir / "babel-cvs.style");
    EXPECT_EQ(LaunchGpsDownloadWizard(AppSettings(), Services()), DialogEnd::Cancel);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"ONLY ALLOW ONE SURVEY OR GPS FILE TO BE OPEN AT A TIME",
                                        "There is no GPSBABEL style file \"babel-cvs.style\" "
                                        "available in the Tarvex program folder\n"
                                        "Check your installation or re-install TARVEX2000"}));
    EXPECT_TRUE(opens.empty());
}

TEST_F(GpsDownloadLauncher, FinishOpensBothFilesRestoresTheOpenStateAndDeletesTheConvertedFile) {
    dir.Write("babel-cvs.style", "style");
    Settings& s = AppSettings();
    s.shell.g_iOpenFilterIndex = 4;
    s.shell.g_strOpenPath = dir.path().string();
    s.positioning.m_bBabelAutoLoad = s.positioning.m_bBabelLoadSurfer = 1;
    s.positioning.m_strBabelSurferToLoad = (dir / "magnetics.dat").string();
    outcome.end = DialogEnd::Finish;
    outcome.convertedFile = dir.Write("converted.dat", "X Y\n").string();
    outcome.deleteConverted = true;
    outcome.sourceName = (dir / "walk.gpx").string();
    // The three layouts use different X columns, 5 and 8 for the presets and 2 for the user, so
    // each log entry shows which layout the open was handed.
    outcome.gpsPreset.iXColumn = 5;
    outcome.gpsPreset.bLonLat = 1;
    outcome.gpsPreset.iLoadMode = kSurferPositionsOnly;
    outcome.secondPreset.iXColumn = 8;
    // The user's layout and import settings: the presets are for the wizard's opens alone.
    SurferImportSettings().iXColumn = 2;
    SurferImportSettings().astrChannels = {"3: MAG"};
    AppImportSettings().m_nSurferHeaderLines = 4;
    // The layout in memory and its stored section are both recorded beforehand, since a preset
    // could leak into either one without changing the other.
    const TSurferImportSettings layout = SurferImportSettings();
    const std::string stored = test::StoredSettingsSection("SURFER IMPORT ADVANCED SETTINGS");

    EXPECT_EQ(LaunchGpsDownloadWizard(s, Services()), DialogEnd::Finish);
    // The removal takes the newest recent entry, so it belongs right after the map is opened; once
    // the column file is open, the newest entry could be that one. Both opens run with filter 13,
    // and the user's 4 is back afterwards.
    EXPECT_EQ(opens, (std::vector<std::string>{
                         "map " + outcome.convertedFile + " x5 user x2 filter 13",
                         "recent removed",  // the recent-file choice is off
                         "column " + s.positioning.m_strBabelSurferToLoad + " x8 user x2 filter 13",
                     }));
    EXPECT_TRUE(SurferImportSettings() == layout) << "the wizard's presets stayed as the user's";
    EXPECT_EQ(test::StoredSettingsSection("SURFER IMPORT ADVANCED SETTINGS"), stored);
    EXPECT_EQ(s.shell.g_iOpenFilterIndex, 4);
    EXPECT_FALSE(std::filesystem::exists(outcome.convertedFile));
    EXPECT_EQ(s.positioning.m_strBabelDevice, "garmin") << "the converter settings came back";
    EXPECT_EQ(data.GetPathName(), s.positioning.m_strBabelSurferToLoad);
    // The map is named after the source walk.gpx without its extension, not after the converted
    // file, which has been deleted by now.
    EXPECT_EQ(positions.GetPathName(), (dir / "walk (GPS map)").string())
        << "named after the file read, never after another file";
    // The map's new name has no file behind it, so the document is marked as needing a save under
    // a chosen name.
    EXPECT_EQ(positions.m_bMustSaveAs, 1);
}

TEST_F(GpsDownloadLauncher, RecentChoiceKeepsTheEntryAndCancelTakesNothingBack) {
    dir.Write("babel-cvs.style", "style");
    Settings& s = AppSettings();
    // Automatic loading is on, so it is the Cancel ending alone that keeps the files from being
    // opened in the first launch.
    s.positioning.m_bBabelAutoLoad = 1;
    s.positioning.m_bBabelLoadSurfer = 0;
    outcome.end = DialogEnd::Cancel;
    EXPECT_EQ(LaunchGpsDownloadWizard(s, Services()), DialogEnd::Cancel);
    EXPECT_NE(s.positioning.m_strBabelDevice, "garmin");
    EXPECT_TRUE(opens.empty());

    outcome.end = DialogEnd::Finish;
    outcome.addToRecentFiles = true;
    outcome.convertedFile = dir.Write("kept.dat", "X Y\n").string();
    LaunchGpsDownloadWizard(s, Services());
    // A single entry also shows that the recent file was not removed, as a removal would have been
    // logged in the same list.
    ASSERT_EQ(opens.size(), 1u) << "no second open without \"Load surfer file\"";
    // `deleteConverted` was not set in this test, so the converted file must survive the launch.
    EXPECT_TRUE(std::filesystem::exists(outcome.convertedFile));
}

}  // namespace
}  // namespace tarvex
