// A T-450 console log through File > Open: the load selection shows and the log opens as a
// column file with the console's layout, leaving the user's column settings as they were.
#include <algorithm>

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include "import/surfer/surfer_import_settings.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "platform/message_box.h"
#include "settings/import_settings.h"
#include "settings/instrument_file_settings.h"
#include "settings/shell_settings.h"
#include "support/stored_settings_section.h"
#include "support/ui/file_open_choice.h"
#include "support/ui/program_fixture.h"

namespace tarvex {
namespace {

class T450Open : public test::ProgramFixture {};

TEST_F(T450Open, ALogOpensWithTheConsolesColumnsAndTheUsersSettingsStay) {
    std::string text = AppInstrumentFileSettings().m_strCsvFileHeader + "\r\n#T-450 v2.1\r\n";
    for (int i = 0; i < 6; ++i) {
        const std::string time = "10:00:" + std::to_string(10 + 10 * i);
        text += "0,1,03/12/26," + time + "," + std::to_string(i) + ",0," +
                std::to_string(48000 + i) + ".5,45.1" + std::to_string(i) + ",-75.2," + time +
                ",03/12/26,99,1,0\r\n";
    }
    const std::string path = dir.Write("console.csv", text).string();
    SurferImportSettings().iXColumn = 5;
    AppImportSettings().m_nSurferHeaderLines = 7;
    const TSurferImportSettings before = SurferImportSettings();
    dialogs.answer = wxID_OK;
    CTarvex96Doc* doc = Open(path);
    EXPECT_EQ(dialogs.titles, (std::vector<std::string>{"T-450 load selection"}));
    ASSERT_NE(doc, nullptr) << messages.last();
    // Two header lines go (the column line and the version line may count as one of them).
    EXPECT_GE(doc->m_pReadingArray->GetLastIndex(), 4);
    EXPECT_EQ(SurferImportSettings().iXColumn, before.iXColumn);
    EXPECT_EQ(SurferImportSettings().astrChannels, before.astrChannels);
    EXPECT_EQ(AppImportSettings().m_nSurferHeaderLines, 7);

    // Cancel in the load selection opens nothing and says nothing.
    dialogs.answer = wxID_CANCEL;
    messages.Clear();
    EXPECT_FALSE(dispatch.OpenDocumentFile(dir.Write("again.csv", text).string()).opened());
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
}

// A log of six readings, 48000.5 to 48005.5 nT nine seconds apart from 10:00:10; `damaged`,
// when given, stands in place of the fourth reading (line 6 of the file, at 10:00:37).
std::string DamagedLog(const std::string& damaged = {}) {
    std::string text = AppInstrumentFileSettings().m_strCsvFileHeader + "\r\n#T-450 v2.1\r\n";
    for (int i = 0; i < 6; ++i) {
        const std::string time = "10:00:" + std::to_string(10 + 9 * i);
        text += i == 3 && !damaged.empty() ? damaged
                                           : "1,1,03/12/26," + time + "," + std::to_string(i) +
                                                 ",0," + std::to_string(48000 + i) +
                                                 ".5,45.1,-75.2," + time + ",03/12/26,99,1,0\r\n";
    }
    return text;
}

// One damaged line in a valid log (one fault each): the other readings open with their own
// values, and the line is told once, naming the file and the line; before, a cut line came
// in as 4800.0 nT, a NUL line as 480.0 nT, and a time of 10:00:75 was told without a line.
TEST_F(T450Open, ADamagedLineIsLeftOutAndToldOnceWithItsLine) {
    const std::string nul(1, '\0');
    struct Case {
        const char* what;
        std::string line;
        std::string shown;  // the line as the message shows it
        std::string reason;
    };
    const Case cases[] = {
        {"a cut line", "1,1,03/12/26,10:00:37,3,0,4800\r\n", "",
         "it is cut: it has 7 of its 14 fields"},
        {"a NUL byte",
         "1,1,03/12/26,10:00:37,3,0,480" + nul + "03.5,45.1,-75.2,10:00:37,03/12/26,99,1,0\r\n",
         "1,1,03/12/26,10:00:37,3,0,480\\x0003.5,45.1,-75.2,10:00:37,03/12/26,99,1,0",
         "it holds the byte \\x00"},
        {"garbage bytes",
         "1,1,03/12/26,10:00:37,3,0,48003.5\x01\x02,45.1,-75.2,10:00:37,03/12/26,99,1,0\r\n",
         "1,1,03/12/26,10:00:37,3,0,48003.5\\x01\\x02,45.1,-75.2,10:00:37,03/12/26,99,1,0",
         "it holds the byte \\x01"},
        {"seconds 75", "1,1,03/12/26,10:00:75,3,0,48003.5,45.1,-75.2,10:00:75,03/12/26,99,1,0\r\n",
         "", "its date or time cannot be read (dates month/day/year, times hour:min:sec.ms)"},
    };
    dialogs.answer = wxID_OK;
    for (const Case& c : cases) {
        messages.Clear();
        const std::string path = dir.Write("console.csv", DamagedLog(c.line)).string();
        CTarvex96Doc* doc = Open(path);
        ASSERT_NE(doc, nullptr) << c.what << ": " << messages.last();
        const TReadingArray& readings = *doc->m_pReadingArray;
        ASSERT_EQ(readings.GetLastIndex() + 1, 5) << c.what;
        // Newest first: 48005.5, 48004.5, 48002.5, 48001.5, 48000.5 nT.
        const double expected[] = {48005500.0, 48004500.0, 48002500.0, 48001500.0, 48000500.0};
        for (int r = 0; r < 5; ++r) EXPECT_EQ(readings.GetValue(r, 0), expected[r]) << c.what;
        std::string shown = c.shown.empty() ? c.line.substr(0, c.line.size() - 2) : c.shown;
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{"1 line of " + path +
                                           " was left out: it cannot be read whole; the first is "
                                           "line 6 \"" +
                                           shown + "\": " + c.reason + "."})
            << c.what;
        EXPECT_TRUE(manager.CloseDocuments(true));
    }
}

// The same through the main window's File > Open, as a user meets it.
TEST_F(T450Open, FileOpenOfADamagedLogTellsTheLineLeftOut) {
    const std::string path =
        dir.Write("console.csv", DamagedLog("1,1,03/12/26,10:00:37,3,0,4800\r\n")).string();
    dialogs.answer = wxID_OK;
    test::ChooseInFileOpen(*this, {{path}});
    // The log's positions on a map, and its readings.
    ASSERT_EQ(manager.GetDocumentsVector().size(), 2u) << messages.last();
    auto* doc = dynamic_cast<CTarvex96Doc*>(manager.GetDocumentsVector().back());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex() + 1, 5);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{
                                    "1 line of " + path +
                                    " was left out: it cannot be read whole; the first is line 6 "
                                    "\"1,1,03/12/26,10:00:37,3,0,4800\": it is cut: it has 7 of "
                                    "its 14 fields."});
}

// "Positions & Data" reads the log twice. A line only the positions read refuses (its
// latitude empty: the reading stays, the position cannot) is told in the one report with the
// lines the data read refuses, each line counted once; before, it was dropped from the map
// without a word.
TEST_F(T450Open, ALineOnlyThePositionsReadRefusesIsToldWithTheDataLines) {
    std::string text =
        DamagedLog("1,1,03/12/26,10:00:37,3,0,48003.5,,-75.2,10:00:37,03/12/26,99,1,0\r\n");
    const std::string cut = "1,1,03/12/26,10:00:46,4,0,48004.5,45.1,-75.2,10:00:75,03/12/26,99,1,0";
    const std::size_t fifth = text.find("1,1,03/12/26,10:00:46");
    ASSERT_NE(fifth, std::string::npos);
    text.replace(fifth, text.find('\r', fifth) - fifth, cut);
    const std::string path = dir.Write("console.csv", text).string();
    dialogs.answer = wxID_OK;
    test::ChooseInFileOpen(*this, {{path}});
    ASSERT_EQ(manager.GetDocumentsVector().size(), 2u) << messages.last();
    auto* map = dynamic_cast<CTarvex96Doc*>(manager.GetDocumentsVector().front());
    auto* data = dynamic_cast<CTarvex96Doc*>(manager.GetDocumentsVector().back());
    ASSERT_NE(map, nullptr);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(map->m_pPositionArray->GetLastIndex() + 1, 4);
    EXPECT_EQ(data->m_pReadingArray->GetLastIndex() + 1, 5);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{
                  "2 lines of " + path +
                  " were left out: they cannot be read whole; the first is line 6 "
                  "\"1,1,03/12/26,10:00:37,3,0,48003.5,,-75.2,10:00:37,03/12/26,99,1,0\": its "
                  "Y is empty."});
}

// The user's column-file settings as they stand: the layout in memory, the reading block in
// memory and as the settings file would hold it.
struct UsersColumnSettings {
    TSurferImportSettings layout = SurferImportSettings();
    ImportSettings imports = AppImportSettings();
    std::string stored = test::StoredSettingsSection("SURFER IMPORT ADVANCED SETTINGS");

    void ExpectSameAs(const UsersColumnSettings& before, const std::string& when) const {
        EXPECT_TRUE(layout == before.layout) << when;
        EXPECT_EQ(layout.iXColumn, before.layout.iXColumn) << when;
        EXPECT_EQ(layout.astrChannels, before.layout.astrChannels) << when;
        EXPECT_EQ(imports.m_nSurferHeaderLines, before.imports.m_nSurferHeaderLines) << when;
        EXPECT_EQ(imports.m_strSurferComments, before.imports.m_strSurferComments) << when;
        EXPECT_EQ(imports.m_nSurferTimeFormat, before.imports.m_nSurferTimeFormat) << when;
        EXPECT_EQ(imports.m_bSurferAdvanced, before.imports.m_bSurferAdvanced) << when;
        EXPECT_EQ(stored, before.stored) << when;
    }
};

// Takes the user's settings as they stand whenever the program tells something, which a
// damaged line makes it do while the log is being read.
class SettingsAtEachMessage final : public IMessageSink {
public:
    SettingsAtEachMessage() : m_previous(SetMessageSink(this)) {}
    ~SettingsAtEachMessage() override { SetMessageSink(m_previous); }
    SettingsAtEachMessage(const SettingsAtEachMessage&) = delete;
    SettingsAtEachMessage& operator=(const SettingsAtEachMessage&) = delete;
    MsgAnswer Show(const MessageRequest& request) override {
        seen.emplace_back();
        return m_previous->Show(request);
    }
    std::vector<UsersColumnSettings> seen;

private:
    IMessageSink* m_previous;
};

// A log opens with the console's layout handed to its open alone: the user's column layout
// and reading settings are the user's while the log is read and after, for a survey log
// (positions and data) and a base-station log (which keeps the user's X and Y columns).
TEST_F(T450Open, TheUsersColumnSettingsStayWhileALogIsReadAndAfter) {
    ResetSettings();
    TSurferImportSettings& layout = SurferImportSettings();
    layout.iXColumn = 5;
    layout.iYColumn = 6;
    layout.iTimeColumn = 2;
    layout.iLoadMode = kSurferDataOnly;
    layout.iLineFields = 3;
    layout.astrChannels = {"3: F"};
    layout.iImporterMode = kSurferReadData;
    ImportSettings& imports = AppImportSettings();
    imports.m_bSurferAdvanced = 1;
    imports.m_nSurferHeaderLines = 7;
    imports.m_strSurferComments = "!";
    imports.m_nSurferTimeFormat = 1;
    const UsersColumnSettings before;
    ASSERT_FALSE(before.stored.empty());

    const struct {
        const char* what;
        std::string log;
    } cases[] = {
        {"survey log",
         [] {
             std::string text = DamagedLog("1,1,03/12/26,10:00:37,3,0,4800\r\n");
             for (std::size_t at = text.find("\n1,1,"); at != std::string::npos;
                  at = text.find("\n1,1,", at + 1))
                 text[at + 1] = '0';
             return text;
         }()},
        {"base-station log", DamagedLog("1,1,03/12/26,10:00:37,3,0,4800\r\n")},
    };
    dialogs.answer = wxID_OK;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.Clear();
        const std::string path = dir.Write("console.csv", c.log).string();
        SettingsAtEachMessage whileRead;
        CTarvex96Doc* doc = Open(path);
        ASSERT_NE(doc, nullptr) << messages.last();
        EXPECT_EQ(doc->m_pReadingArray->GetLastIndex() + 1, 5);
        // The cut line is told while the log is read (by each read of a two-document open).
        ASSERT_FALSE(whileRead.seen.empty());
        for (const UsersColumnSettings& seen : whileRead.seen)
            seen.ExpectSameAs(before, "while the log is read");
        UsersColumnSettings().ExpectSameAs(before, "after the open");
        EXPECT_TRUE(manager.CloseDocuments(true));
    }
    ResetSettings();
}

// A T-420 used as a gradiometer logs its sensors on alternate lines; the open pairs them in
// a temporary file. The documents that come out carry the log's own name and the
// instrument's, never the temporary file's.
TEST_F(T450Open, AGradiometerLogsDocumentsCarryItsNameAndTheInstrument) {
    std::string text = AppInstrumentFileSettings().m_strCsvFileHeader + "\r\n#T-420 v2.1\r\n";
    for (int i = 0; i < 6; ++i) {
        const std::string time = "10:00:" + std::to_string(10 + 10 * i);
        for (int sensor = 0; sensor < 2; ++sensor)
            text += "0,1,03/12/26," + time + "," + std::to_string(i) + ",0," +
                    std::to_string(48000 + i + 5 * sensor) + ".5,45.1" + std::to_string(i) +
                    ",-75.2," + time + ",03/12/26,99,1,0\r\n";
    }
    const std::string path = dir.Write("grad.csv", text).string();
    // The user takes the load selection's proposal, a gradiometer load, with OK.
    dialogs.answer = wxID_OK;
    dialogs.inspect = [](wxDialog& dialog) {
        if (dialog.GetTitle() != "T-450 load selection") return;
        dialog.InitDialog();
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(ok);
    };
    testing::internal::CaptureStderr();
    CTarvex96Doc* doc = Open(path);
    testing::internal::GetCapturedStderr();
    ASSERT_NE(doc, nullptr) << messages.last();
    ASSERT_EQ(manager.GetDocumentsVector().size(), 2u);  // the map and the readings
    for (wxDocument* d : manager.GetDocumentsVector()) {
        auto* opened = dynamic_cast<CTarvex96Doc*>(d);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->GetPathName(), path);
        EXPECT_EQ(d->GetFilename().utf8_string(), path);
        EXPECT_STREQ(opened->m_szSourceName2, "T-420");
    }
    EXPECT_EQ(AppShellSettings().m_aRecentFiles.front(), path);
    EXPECT_EQ(std::count(AppShellSettings().m_aRecentFiles.begin(),
                         AppShellSettings().m_aRecentFiles.end(), path),
              1);
}

}  // namespace
}  // namespace tarvex
