// "GSSI profiler information": the header list, the GPS offer, the refusal of an incomplete
// header and a load from OK.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include "import/ui/gssi_profiler_import_dlg.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "settings/settings.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using GssiDlg = CGSSIProfilerImportDlg;

// Builds twelve "name,value" pairs, or eleven without Mark Spacing, followed by three records. The
// records run from 23:59:59 to 00:00:01, so a load also crosses midnight.
std::string Header(const std::string& gps, bool withMarkSpacing = true) {
    return std::string(
               "GSSI Profiler test file\n"
               "Project Name,Test\n"
               "Date,05/12/2010\n"
               "GPS Status,") +
           gps +
           "\n"
           "Collection Mode,Continuous\n"
           "Grid Type,XLBZ\n"
           "Line Spacing,1.0\n"
           "Station Spacing,0.5\n" +
           (withMarkSpacing ? "Mark Spacing,5.0\n" : "") +
           "XMin,0\n"
           "YMin,0\n"
           "XMax,10\n"
           "YMax,2\n"
           "Record #,LineCoord,StationCoord,Time,C1,C2,C3,Remark\n"
           "1,0,0,23:59:58.0,1.5,2.5,3.5\n"
           "2,0,5,23:59:59.0,1.6,2.6,3.6,M\n"
           "3,0,10,00:00:01.0,1.7,2.7,3.7,LE\n";
}

class GssiDialog : public ::testing::Test {
protected:
    // Settings and run state are shared beyond this fixture, so they are reset both before and
    // after each test. The document gets empty arrays for the load to fill.
    GssiDialog() {
        ResetSettings();
        ResetThisRun();
        m_doc.m_pPositionArray = std::make_unique<TPositionArray>();
        m_doc.m_pReadingArray = std::make_unique<TReadingArray>();
        m_doc.m_pSensorArray = std::make_unique<TSensorArray>();
    }
    ~GssiDialog() override {
        // The pointer is null when a test has already destroyed its dialog, or never opened one.
        if (m_dialog) m_dialog->Destroy();
        ResetSettings();
        ResetThisRun();
    }
    // The document, the path and the files must be in place before InitDialog, since the header
    // list and the GPS offer are checked right after it. The previous dialog is not destroyed
    // here: a test that opens a second one must destroy the first itself.
    GssiDlg& Open(const std::string& text, const std::string& gps = "") {
        m_dialog = new GssiDlg(nullptr);
        m_dialog->m_pDoc = &m_doc;
        m_dialog->m_strPath = m_dir.Write("line.emi", text).string();
        if (!gps.empty()) m_dir.Write("line.gps", gps);
        m_dialog->InitDialog();
        return *m_dialog;
    }
    wxCheckBox* UseGps() {
        return static_cast<wxCheckBox*>(m_dialog->FindWindow(GssiDlg::kIdUseGps));
    }
    wxString Warning() {
        return static_cast<wxStaticText*>(m_dialog->FindWindow(GssiDlg::kIdWarning))->GetLabel();
    }

    test::TempDir m_dir{true};
    test::ScriptedMessages m_messages;
    SurveyDoc m_doc;
    GssiDlg* m_dialog = nullptr;
};

TEST_F(GssiDialog, HeaderRowsAndALoadFromOk) {
    GssiDlg& d = Open(Header("Disabled"));
    // One row for each header pair, Project Name to YMax; the title line and the records are not
    // listed.
    ASSERT_EQ(d.list()->GetItemCount(), 12);
    EXPECT_EQ(d.list()->GetItemText(0, 0), "Project Name");
    EXPECT_EQ(d.list()->GetItemText(0, 1), "Test");
    EXPECT_FALSE(UseGps()->IsEnabled());
    EXPECT_EQ(Warning(), "");

    ASSERT_TRUE(d.LoadAndClose());
    EXPECT_EQ(d.m_nLoaded, 1) << m_messages.last();
    EXPECT_EQ(d.GetReturnCode(), wxID_OK);
    EXPECT_EQ(d.m_nChannelCount, 4);
    // The station coordinate is loaded as a fourth channel after the three named in the file.
    EXPECT_EQ(d.m_astrChannelNames, (std::vector<std::string>{"C1", "C2", "C3", "Station"}));
    EXPECT_EQ(m_doc.m_pReadingArray->GetLastIndex(), 2);
    // With GPS disabled, the three records give three positions as well as three readings.
    EXPECT_EQ(m_doc.m_pPositionArray->GetLastIndex(), 2);
    EXPECT_EQ(d.gauge()->GetRange(), 100);
}

TEST_F(GssiDialog, IncompleteHeaderStaysOpen) {
    GssiDlg& d = Open(Header("Disabled", false));
    EXPECT_EQ(d.list()->GetItemCount(), 11);
    // The missing Mark Spacing makes the header incomplete. The load is refused before a reading
    // is stored, so the array's last index stays at -1, which means empty.
    EXPECT_FALSE(d.LoadAndClose());
    EXPECT_EQ(m_messages.last(), "INCORRECT GSSI HEADER. CAN NOT LOAD DATA");
    EXPECT_EQ(d.m_nLoaded, 0);
    EXPECT_EQ(m_doc.m_pReadingArray->GetLastIndex(), -1);
}

TEST_F(GssiDialog, GpsIsOfferedOnlyWithAGpsFile) {
    // This case has to come first: both dialogs use the same folder, and the line.gps written for
    // the second would still be there for this one.
    Open(Header("Enabled"));
    EXPECT_FALSE(UseGps()->IsEnabled());
    EXPECT_FALSE(UseGps()->GetValue());
    EXPECT_EQ(Warning(), "Warning! GPS status enabled, but no GPS file is available!");
    m_dialog->Destroy();

    Open(Header("Enabled"),
         "$GPGGA,000000.00,4500.0000,N,07100.0000,W,1,08,1.0,1.0,M,0,M,,*43 "
         "05/12/2010 00:00:00.0\n");
    // The GPS file next to line.emi is the only difference from the first case; it enables the
    // box, ticks it and clears the warning.
    EXPECT_TRUE(UseGps()->IsEnabled());
    EXPECT_TRUE(UseGps()->GetValue());
    EXPECT_EQ(Warning(), "");
}

TEST_F(GssiDialog, CancelIsRememberedForTheOpenMessage) {
    GssiDlg& d = Open(Header("Disabled"));
    d.OnCancel();
    EXPECT_TRUE(d.m_bCancelled);
    EXPECT_EQ(d.GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(d.m_nLoaded, 0);
}

// Cancel pressed while the records load: the load sees it at its next progress step and
// asks; taken back, the load goes on to the end; confirmed, nothing is loaded and the
// dialog ends as cancelled.
TEST_F(GssiDialog, CancelDuringTheLoad) {
    // Records 4 to 1499 are added to the header's three, 1499 in all. The load must be long enough
    // to reach a progress step, where the pending press is handled.
    std::string text = Header("Disabled");
    for (int record = 4; record < 1500; ++record)
        text +=
            std::to_string(record) + ",1," + std::to_string(record) + ",00:00:02.0,1.8,2.8,3.8\n";
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == MsgAnswer::Yes ? "confirmed" : "taken back");
        ResetSettings();
        ResetThisRun();
        // Fresh arrays for each pass: the first answer, No, loads all the records, and they would
        // otherwise still be in the document when the second pass starts.
        m_doc.m_pReadingArray = std::make_unique<TReadingArray>();
        m_doc.m_pPositionArray = std::make_unique<TPositionArray>();
        m_messages.Clear();
        // The answer is queued before the load begins, because the question comes up inside
        // LoadAndClose.
        m_messages.Answer(answer);  // "Are you sure you want to Cancel?"
        GssiDlg& d = Open(text);
        // The press arrives while the load runs: it pumps the events at each progress step.
        wxTheApp->CallAfter([&d] { d.OnCancel(); });
        // True for both answers, even when the load is given up, so the outcome has to be read
        // from m_nLoaded and the return code.
        ASSERT_TRUE(d.LoadAndClose());
        // The list holds one text only: the question is asked once, and a load that goes on does
        // not repeat it.
        EXPECT_EQ(m_messages.texts(), std::vector<std::string>{"Are you sure you want to Cancel?"});
        if (answer == MsgAnswer::Yes) {
            EXPECT_EQ(d.m_nLoaded, 0);
            EXPECT_EQ(d.GetReturnCode(), wxID_CANCEL);
        } else {
            EXPECT_EQ(d.m_nLoaded, 1);
            EXPECT_EQ(d.GetReturnCode(), wxID_OK);
            // 1499 records give a last index of 1498, so taking the cancel back loses no record.
            EXPECT_EQ(m_doc.m_pReadingArray->GetLastIndex(), 1498);
        }
        m_dialog->Destroy();
        // Cleared so that the fixture's destructor does not destroy the same dialog again.
        m_dialog = nullptr;
    }
}

}  // namespace
}  // namespace tarvex
