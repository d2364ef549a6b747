// File > Utilities > Quenda BIN->ASCII from the main window's menu, and its dialog's parser
// file handling and checks.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "gui/command_ids.h"
#include "import/binary_parser/binary_parser.h"
#include "import/quenda_binary/quenda_parser_file.h"
#include "import/ui/binary_parser_dlg.h"
#include "import/ui/quenda_binary_dlg.h"
#include "platform/refused_lines.h"
#include "settings/instrument_file_settings.h"
#include "support/quenda_trigger_file.h"
#include "support/ui/program_fixture.h"

namespace tarvex {
namespace {

// Converts a small trigger file with a parser file that describes its records, and checks the
// text, the messages and the settings left behind. ConvertFromMenu goes the user's way: the menu
// event brings up the dialog, the hook fills it in and calls AcceptOk, and the conversion has
// finished when the call returns. The other tests make the dialog themselves, set its members,
// move them into the controls with TransferDataToWindow and then call a handler. Relative file
// names in them are taken from the dialog's m_strFolder.
class QuendaBinaryCommand : public test::ProgramFixture {
protected:
    // A parser file of the two-channel set-up for four-byte records.
    std::string ParserFile() {
        const std::string path = (dir.path() / "device.par").string();
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(test::WriteTwoChannelParserFile(path));
        return path;
    }
    std::string TriggerInput() {
        // The first record carries 1500 milliseconds, so its line is timed 12:00:01.500; the
        // second keeps the default and is timed 12:00:00.000. The bytes of "partial" after them
        // give neither a line nor a message.
        test::TriggerRecord first{test::TwoChannelRecord(300, 2150), 1500};
        test::TriggerRecord second{test::TwoChannelRecord(-12, 5)};
        return dir.Write("trigger.bin", test::TriggerFile({first, second}) + "partial").string();
    }

    struct MenuRun {
        bool accepted = false;
        int channels = -1;  // of the dialog's parser after OK
    };
    // File > Utilities > Quenda BIN->ASCII with these files, answered with OK.
    MenuRun ConvertFromMenu(const std::string& input, const std::string& output,
                            const std::string& parser) {
        MenuRun run;
        dialogs.answer = wxID_OK;
        dialogs.inspect = [&](wxDialog& d) {
            auto* dialog = dynamic_cast<CQuendaBinaryToAsciiDlg*>(&d);
            if (!dialog) return;
            dialog->m_strInput = input;
            dialog->m_strOutput = output;
            dialog->m_strParserFile = parser;
            dialog->TransferDataToWindow();
            // Called by hand, since the hook answers in place of a click. The channel count has to
            // be read after it, because accepting is what loads the parser file.
            run.accepted = dialog->AcceptOk();  // what OK does before the dialog closes
            run.channels = dialog->m_parser.ChannelCount();
        };
        wxCommandEvent menu(wxEVT_MENU, cmd::kQuendaBinToAscii);
        frame->ProcessWindowEvent(menu);
        // The hook refers to this call's locals and parameters and must not outlive them.
        dialogs.inspect = nullptr;
        dialogs.answer = wxID_CANCEL;
        return run;
    }
};

TEST_F(QuendaBinaryCommand, ConvertsFromTheMenuAndRemembersTheChoices) {
    const std::string parser = ParserFile();
    const std::string input = TriggerInput();
    const std::string output = (dir.path() / "trigger.txt").string();
    EXPECT_TRUE(ConvertFromMenu(input, output, parser).accepted);
    ASSERT_FALSE(dialogs.titles.empty());
    EXPECT_EQ(dialogs.titles.front(), "Quenda BIN trigger files ->ASCII");
    // Checked before the output: the incomplete bytes at the end of the input are passed over
    // without a word to the user.
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
    // The second channel is scaled by 0.01: 2150 becomes 21.50 and 5 becomes 0.05. The first is
    // written as it is, 300 and -12.
    EXPECT_EQ(test::TempDir::Read(output),
              "300 21.50 12/25/05 12:00:01.500\r\n-12 0.05 12/25/05 12:00:00.000\r\n");
    // The record length came from the parser file; all of it is offered next time.
    const InstrumentFileSettings& settings = AppInstrumentFileSettings();
    // The test never set a length in the dialog, so the 4 can only come from the parser file.
    EXPECT_EQ(settings.m_nQuendaBinRecordLength, 4);
    EXPECT_EQ(settings.m_strQuendaBinInputFile, input);
    EXPECT_EQ(settings.m_strQuendaBinOutputFile, output);
    EXPECT_EQ(settings.m_strQuendaBinParserFile, parser);
    EXPECT_EQ(settings.m_nQuendaBinTriggerTime, 0);
}

TEST_F(QuendaBinaryCommand, OkRefusesWhatCannotBeConverted) {
    const std::string parser = ParserFile();
    const std::string input = TriggerInput();
    // An empty parser file holds no record length, so the number given in the dialog is the one
    // that gets checked.
    dir.Write("broken.par", "");
    struct Case {
        std::string input, output, parser;
        int length;
        const char* message;
    };
    // Each case is wrong in one way, so its message names the check that stopped it. The last two
    // need the empty parser file: a whole one would bring its own length of 4 in place of 0 or -3.
    const Case cases[] = {
        {input, input, parser, 4, "Output file name is identical to input. Plase change."},
        {input, "out.txt", "", 4, "Can not use parser file. Please specify correct parser file"},
        {input, "out.txt", "none.par", 4,
         "Can not use parser file. Please specify correct parser file"},
        {"missing.bin", "out.txt", parser, 4, "Can not open input file!"},
        {input, "out.txt", (dir.path() / "broken.par").string(), 0,
         "\"Record length, bytes\" must be a whole number from 1 to 1000000."},
        {input, "out.txt", (dir.path() / "broken.par").string(), -3,
         "\"Record length, bytes\" must be a whole number from 1 to 1000000."},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, so a parser loaded or a name cleared by one refusal cannot
        // affect the next.
        CQuendaBinaryToAsciiDlg dialog(frame);
        dialog.m_strFolder = dir.path().string() + "/";
        dialog.m_strInput = c.input;
        dialog.m_strOutput = c.output;
        dialog.m_strParserFile = c.parser;
        dialog.m_nRecordLength = c.length;
        dialog.TransferDataToWindow();
        // Cleared just before OK, so the message compared below belongs to this case.
        messages.Clear();
        EXPECT_FALSE(dialog.AcceptOk()) << c.message;
        EXPECT_EQ(messages.last(), c.message);
    }
}

// A parser file whose channel line is damaged converts with the channels it keeps, and OK
// tells the user once which line of the file was left out.
TEST_F(QuendaBinaryCommand, OkTellsTheChannelLinesLeftOutOfTheParserFile) {
    const std::string whole = test::TempDir::Read(ParserFile());
    const std::string temp = "Temp,2,0,0.01,0,1,2,-1";
    // The replacement below needs the line to be found: string::replace throws when given npos as
    // its position.
    ASSERT_NE(whole.find(temp), std::string::npos);
    std::string damaged = whole;
    // Cuts the channel from eight fields to three, and leaves the rest of the parser file as it
    // was.
    damaged.replace(damaged.find(temp), temp.size(), "Temp,2,0");
    const std::string parser = dir.Write("damaged.par", damaged).string();
    const std::string input = TriggerInput();
    const std::string output = (dir.path() / "trigger.txt").string();
    const MenuRun run = ConvertFromMenu(input, output, parser);
    EXPECT_TRUE(run.accepted);
    // Only the first channel is left; the damaged one is dropped and does not stop the conversion.
    EXPECT_EQ(run.channels, 1);
    // Must be fatal, since front() on an empty list is undefined.
    ASSERT_FALSE(messages.texts().empty());
    EXPECT_EQ(messages.texts().front(),
              "1 line of " + parser +
                  " was left out: it cannot be read whole; the first is line 18 \"Temp,2,0\": it "
                  "has fewer than the 8 fields of a channel; the settings end there.");
    // Other messages may follow, but the report of the left-out line must not come a second time,
    // even if the parser file is read again for the conversion.
    for (std::size_t i = 1; i < messages.texts().size(); ++i)
        EXPECT_EQ(messages.texts()[i].find("was left out"), std::string::npos)
            << messages.texts()[i];
    // The same records as in the whole conversion, now without the values 21.50 and 0.05 of the
    // lost channel.
    EXPECT_EQ(test::TempDir::Read(output),
              "300 12/25/05 12:00:01.500\r\n-12 12/25/05 12:00:00.000\r\n");
}

TEST_F(QuendaBinaryCommand, ParserButtonEditsTheParserAndSaveWritesIt) {
    CQuendaBinaryToAsciiDlg dialog(frame);
    dialog.m_strFolder = dir.path().string() + "/";
    // Set in the conversion dialog alone; the checks below follow this 6 into the edited parser
    // and then into the saved file.
    dialog.m_nRecordLength = 6;
    dialog.TransferDataToWindow();
    dialogs.answer = wxID_OK;
    dialogs.inspect = [](wxDialog& d) {
        auto* parser = dynamic_cast<CBinaryParserDlg*>(&d);
        if (!parser) return;
        // Adds one channel with the values the parser dialog proposes; its name, Channel1, is
        // looked for in the saved file below.
        parser->OnAddChannel();
        parser->OnOk();
    };
    wxCommandEvent click(wxEVT_BUTTON, CQuendaBinaryToAsciiDlg::kIdEditParser);
    dialog.ProcessWindowEvent(click);
    dialogs.inspect = nullptr;
    dialogs.answer = wxID_CANCEL;
    // Fatal, because the rest of the test works with this one channel.
    ASSERT_EQ(dialog.m_parser.ChannelCount(), 1);
    EXPECT_EQ(dialog.m_parser.m_nRecordLength, 6);

    dialog.m_strParserFile = "saved.par";
    ASSERT_TRUE(dialog.SaveParserFile());
    // The saved file is read into fresh objects, so the checks see what was written and not what
    // the dialog still holds.
    QuendaParserHeader header;
    CBinaryParser read;
    RefusedLines refused;
    ASSERT_TRUE(ReadQuendaParserFile((dir.path() / "saved.par").string(), header, read, refused));
    EXPECT_EQ(refused.Count(), 0);
    EXPECT_EQ(header.m_nRecordLength, 6);
    EXPECT_EQ(read.ChannelCount(), 1);
    EXPECT_EQ(read.GetChannelInfo(0).name, "Channel1");

    // A file that cannot be read leaves the parser unloaded, after a warning naming it.
    dialog.m_strParserFile = "none.par";
    dialog.LoadParserFile();
    EXPECT_EQ(dialog.m_bParserLoaded, 0);
    // The field holds only "none.par", but the warning gives the full path, so the user sees which
    // folder was searched.
    EXPECT_EQ(messages.last(), "Cannot load binary parser file\n" +
                                   (dir.path() / "none.par").string() +
                                   "\nThis is not valid parser file");
}

}  // namespace
}  // namespace tarvex
