// The download wizard inside the whole program: after Finish with "Load into tarvex as
// positions" the converted track opens as a map and its temporary files go.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "gui/command_ids.h"
#include "import/surfer/surfer_import_settings.h"
#include "import/ui/surfer_import_dlg.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/ui/survey_document.h"
#include "positioning/gps_field_tools/track_fixtures.h"
#include "positioning/ui/gps_babel_wizard.h"
#include "settings/settings.h"
#include "support/ui/control_events.h"
#include "support/ui/menu_choice.h"
#include "support/ui/program_fixture.h"

namespace tarvex {
namespace {

// The converter reads a short NMEA track, and its positions are to be loaded.
class GpsDownloadIntoMap : public test::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        Settings& s = AppSettings();
        s.positioning.m_strGpsBabelPath = "/usr/bin/gpsbabel";
        s.positioning.m_strBabelDevice = "nmea";
        s.positioning.m_strBabelInputGpx =
            dir.Write("track.nmea", test::MidnightTrackNmea()).string();
        s.positioning.m_strBabelSurferFile.clear();
        s.positioning.m_bBabelAutoLoad = 1;
    }
    // The user's column layout is no part of the settings the fixture resets.
    void TearDown() override {
        SurferImportSettings() = TSurferImportSettings();
        ProgramFixture::TearDown();
    }

    // Next through the pages, converting the track with UTC times into a temporary file to
    // load as positions; true once on the last page.
    bool ToTheLastPage(CGpsBabelWizard& wizard) {
        test::Press(wizard, wxID_FORWARD);
        test::Press(wizard, wxID_FORWARD);  // runs the converter
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_filePage) << messages.last();
        test::Choose(wizard.m_useTime, "Use UTC time");
        test::SetChecked(wizard.m_saveSurfer, false);
        test::SetChecked(wizard.m_loadPositions, true);
        test::Press(wizard, wxID_FORWARD);
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_surferPage) << messages.last();
        return wizard.GetCurrentPage() == wizard.m_surferPage;
    }
};

TEST_F(GpsDownloadIntoMap, TheConvertedTrackOpensAsAMapOfItsFixes) {
    SurferImportSettings().iXColumn = 2;
    SurferImportSettings().astrChannels = {"5: MAG"};
    const TSurferImportSettings layout = SurferImportSettings();
    bool finished = false;
    dialogs.inspect = [&](wxDialog& dialog) {
        auto* wizard = dynamic_cast<CGpsBabelWizard*>(&dialog);
        dialogs.answer = wizard ? wxID_OK : wxID_CANCEL;
        if (!wizard) return;
        ASSERT_TRUE(ToTheLastPage(*wizard));
        test::SetChecked(wizard->m_loadData, true);
        wizard->m_dataFile->SetValue("");
        test::Press(*wizard, wxID_FORWARD);
        EXPECT_EQ(messages.last(), "Input SURFER file name is empty. Please specify file name");
        wizard->m_dataFile->SetValue((dir / "absent.dat").string());
        test::Press(*wizard, wxID_FORWARD);
        EXPECT_EQ(messages.last(), "SURFER input file does not exists. Please check file name:\n" +
                                       (dir / "absent.dat").string());
        EXPECT_EQ(wizard->GetCurrentPage(), wizard->m_surferPage);
        test::SetChecked(wizard->m_loadData, false);
        test::Press(*wizard, wxID_FORWARD);  // Finish
        finished = true;
    };
    test::ChooseMenuItem(*frame, cmd::kGpsDownloadWizard, "GPS data download wizard...");
    ASSERT_TRUE(finished);
    const wxList& docs = manager.GetDocuments();
    ASSERT_EQ(docs.GetCount(), 1u) << messages.last();
    auto* map = dynamic_cast<CTarvex96Doc*>(static_cast<wxDocument*>(docs.GetFirst()->GetData()));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->m_pPositionArray->GetLastIndex() + 1, 4);
    EXPECT_EQ(map->m_bGeographic, 1);
    EXPECT_EQ(map->GetTitle(), "track (GPS map)")
        << "named after the log read, not the temporary file";
    EXPECT_EQ(map->GetPathName(), (dir / "track (GPS map)").string());
    EXPECT_EQ(map->m_bMustSaveAs, 1) << "saved only under a name the user gives";
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"track.nmea"}) << "temporary files are gone";
    EXPECT_TRUE(SurferImportSettings() == layout) << "the track's columns stayed as the user's";
}

TEST_F(GpsDownloadIntoMap, TheDataFileOpensBesideTheMapAsItsDefinitionDialogSaid) {
    const std::string data = dir.Write("logger.dat",
                                       "TIME DATE MAG TEMP\n"
                                       "00:00:01.00 03/15/05 48000.5 21.5\n"
                                       "00:00:02.00 03/15/05 48001.5 21.5\n"
                                       "00:00:03.00 03/15/05 48002.5 21.5\n")
                                 .string();
    int definitions = 0;
    dialogs.answer = wxID_OK;
    dialogs.inspect = [&](wxDialog& dialog) {
        // The column dialog comes up over the wizard's last page; the file then opens with
        // what was chosen there (a later dialog of the open starts from that choice).
        if (auto* columns = dynamic_cast<CSurferImportDlg*>(&dialog)) {
            if (definitions++ > 0) return;
            columns->m_iXColumn = columns->m_iYColumn = -1;
            columns->m_iTimeColumn = 0;
            columns->m_iDateColumn = 1;
            columns->m_astrChannels = {"4: TEMP"};
            columns->m_iHowToLoad = kSurferDataOnly;
            columns->m_bDontUseLines = 1;
            return;
        }
        auto* wizard = dynamic_cast<CGpsBabelWizard*>(&dialog);
        if (!wizard) return;
        ASSERT_TRUE(ToTheLastPage(*wizard));
        test::SetChecked(wizard->m_loadData, true);
        wizard->m_dataFile->SetValue(data);
        test::Press(*wizard, wxID_FORWARD);  // Finish, through the data file's definition
        EXPECT_EQ(definitions, 1) << messages.last();
    };
    test::ChooseMenuItem(*frame, cmd::kGpsDownloadWizard, "GPS data download wizard...");
    ASSERT_GE(definitions, 1);
    const wxList& docs = manager.GetDocuments();
    ASSERT_EQ(docs.GetCount(), 2u) << messages.last();
    auto* readings =
        dynamic_cast<CTarvex96Doc*>(static_cast<wxDocument*>(docs.GetLast()->GetData()));
    ASSERT_NE(readings, nullptr);
    EXPECT_EQ(readings->GetPathName(), data);
    ASSERT_NE(readings->m_pReadingArray, nullptr);
    EXPECT_EQ(ChannelCountOf(*readings), 1);
    ASSERT_EQ(readings->m_pReadingArray->GetLastIndex(), 2);
    for (int r = 0; r <= 2; ++r)  // thousandths, of the column chosen in the wizard
        EXPECT_EQ(readings->m_pReadingArray->GetValue(r, 0), 21500.0) << r;
    // What the user set in the column dialog is the user's, as from File > Open.
    EXPECT_EQ(SurferImportSettings().iLoadMode, kSurferDataOnly);
    EXPECT_EQ(SurferImportSettings().astrChannels, std::vector<std::string>{"4: TEMP"});
}

TEST_F(GpsDownloadIntoMap, CancelAfterTheConversionLeavesNoTemporaryFile) {
    dialogs.inspect = [&](wxDialog& dialog) {
        auto* wizard = dynamic_cast<CGpsBabelWizard*>(&dialog);
        if (!wizard) return;
        test::Press(*wizard, wxID_FORWARD);
        test::Press(*wizard, wxID_FORWARD);
        test::SetChecked(wizard->m_saveSurfer, false);
        test::Press(*wizard, wxID_FORWARD);  // converts into a temporary file
        EXPECT_EQ(wizard->GetCurrentPage(), wizard->m_surferPage) << messages.last();
        EXPECT_EQ(dir.Entries().size(), 3u) << "the converter's output and the column file";
    };
    test::ChooseMenuItem(*frame, cmd::kGpsDownloadWizard, "GPS data download wizard...");
    EXPECT_EQ(manager.GetDocuments().GetCount(), 0u);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"track.nmea"});
}

}  // namespace
}  // namespace tarvex
