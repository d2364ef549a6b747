// File > Utilities > EM61MII ->ASCII and Excess3 ->ASCII from the main window's menu, and
// their dialogs' refusal of an output that is the input.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "gui/command_ids.h"
#include "import/ui/log_conversion_dlgs.h"
#include "settings/instrument_file_settings.h"
#include "settings/shell_settings.h"
#include "support/em61_log_builder.h"
#include "support/logger_lines.h"
#include "support/ui/program_fixture.h"

namespace tarvex {
namespace {

// Drives the conversions by sending a menu event to the frame and comparing the output file and
// the last message as exact text. Run arms the fixture's dialog hook, sends the event and disarms
// the hook, so a test can read the output as soon as Run returns. Settings changed by one run are
// still there for the next run in the same test, which is how the offered paths and the stored
// model are seen. The last test makes the dialogs itself and calls their check with no menu event.
class LogConversionCommands : public test::ProgramFixture {
protected:
    // Runs the menu command; its dialog gets the paths (and the EM61 choices) and OK.
    template <typename Dlg>
    std::string Run(int command, const std::string& input, const std::string& output,
                    const std::function<void(Dlg&)>& more = nullptr) {
        // Stays as it is when no dialog of type Dlg comes up, so a caller that compares the result
        // also learns that.
        std::string shownInput = "(not shown)";
        dialogs.answer = wxID_OK;
        dialogs.inspect = [&](wxDialog& d) {
            auto* dialog = dynamic_cast<Dlg*>(&d);
            if (!dialog) return;
            // Read before the next lines overwrite it: this is the path the dialog offers on its
            // own.
            shownInput = dialog->m_strInput;
            dialog->m_strInput = input;
            dialog->m_strOutput = output;
            if (more) more(*dialog);
        };
        wxCommandEvent menu(wxEVT_MENU, command);
        frame->ProcessWindowEvent(menu);
        // The hook refers to this call's parameters and locals, so it must be gone before Run
        // returns.
        dialogs.inspect = nullptr;
        dialogs.answer = wxID_CANCEL;
        return shownInput;
    }
};

TEST_F(LogConversionCommands, Em61LogConvertsFromTheMenuAndReportsRefusedRecords) {
    test::Em61Record good;
    good.raws[0] = 100;
    good.raws[1] = 200;
    good.raws[2] = -50;
    good.s = 10;
    good.milliseconds = 500;
    // Differs from the good record in one marker alone, so the refusal comes from that marker and
    // not from the values.
    test::Em61Record bad = good;
    bad.marker13 = 0;
    const std::string input =
        dir.Write("em61_sample.bin", test::Em61Log({good, bad, good})).string();
    const std::string output = (dir.path() / "em61.txt").string();

    Run<CEm61MIIAsciiDlg>(cmd::kEm61ToAscii, input, output,
                          [](CEm61MIIAsciiDlg& d) { d.m_nModel = 0; });
    EXPECT_EQ(dialogs.titles.back(), "EM61 Mark II -> ASCII conversion");
    EXPECT_EQ(messages.last(), "1 record of " + input +
                                   " was left out: it cannot be read whole; the first is record 2 "
                                   "\"12/25/05 10:22:31.00\": its values cannot be decoded.");
    // The first three values are the raws times 28.9998: 100 gives 2899.980, 200 gives 5799.960
    // and -50 gives -1449.990.
    const std::string line =
        "d 2899.980 5799.960 -1449.990 0.000 1000.000 1.500 500.000 12/25/05 10:22:31.500\r\n";
    // Both good records are there: the refused one between them does not end the conversion.
    EXPECT_EQ(test::TempDir::Read(output), line + line);

    // The model goes into the settings; the paths are offered again.
    const std::string again = (dir.path() / "em61-hp.txt").string();
    // Run returns the input path the dialog showed before it was filled in, here the one from the
    // first conversion.
    EXPECT_EQ(Run<CEm61MIIAsciiDlg>(cmd::kEm61ToAscii, input, again,
                                    [](CEm61MIIAsciiDlg& d) { d.m_nModel = 2; }),
              input);
    EXPECT_EQ(AppInstrumentFileSettings().m_nEm61DeviceType, 2);
    // The same raw 100 now gives 931.649 instead of 2899.980, so the chosen model decides the
    // factor.
    EXPECT_EQ(test::TempDir::Read(again).substr(0, 10), "d 931.649 ");
}

TEST_F(LogConversionCommands, Excess3LogConvertsFromTheMenuAndMovesTheOpenFolder) {
    const auto enc = test::Excess3Bytes;
    std::filesystem::create_directories(dir.path() / "out");
    // The encoded digits 51234500 come out as 51234.500, while 0012 keeps its leading zeros.
    const std::string input =
        dir.Write("marine.log", "$," + enc("51234500") + enc("0012") + " 12/25/05 10:22:31.50\r\n")
            .string();
    const std::string output = (dir.path() / "out" / "marine.txt").string();
    Run<CExcess3ToASCIIDlg>(cmd::kExcess3ToAscii, input, output);
    EXPECT_EQ(dialogs.titles.back(), "460/461/463 Excess-3 file to ASCII conversion");
    EXPECT_EQ(test::TempDir::Read(output), "$ 51234.500,0012 12/25/05 10:22:31.50\r\n");
    // Input and output lie in different folders, which shows that the open folder follows the
    // output. The stored path ends with a slash.
    EXPECT_EQ(AppShellSettings().g_strOpenPath, (dir.path() / "out").string() + "/");

    // A file that is not Excess-3 says so and writes nothing.
    Run<CExcess3ToASCIIDlg>(cmd::kExcess3ToAscii, output, (dir.path() / "twice.txt").string());
    // The input here is the text just written, whose digits are plain ASCII.
    EXPECT_EQ(messages.last(),
              "Excess3 -> ASCII conversion failed. Please check you input file!\n" + output);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "twice.txt"));

    // A line timed 00:00:75.50 is left out, and the done conversion says so.
    const std::string damaged =
        dir.Write("damaged.log", "$," + enc("51234500") + enc("0012") +
                                     " 12/25/05 10:22:31.50\r\n$," + enc("51234600") + enc("0013") +
                                     " 12/25/05 00:00:75.50\r\n")
            .string();
    Run<CExcess3ToASCIIDlg>(cmd::kExcess3ToAscii, damaged, output);
    // The output already held the first conversion's line; appending to it would leave two lines
    // here.
    EXPECT_EQ(test::TempDir::Read(output), "$ 51234.500,0012 12/25/05 10:22:31.50\r\n");
    EXPECT_EQ(messages.last(), "Conversion completed with lines left out.\n1 line of " + damaged +
                                   " was left out: it cannot be read whole; the first is line 2 "
                                   "\"$," +
                                   enc("51234600") + enc("0013") +
                                   " 12/25/05 00:00:75.50\": its seconds 75 are outside 0-59.");
}

TEST_F(LogConversionCommands, BothDialogsRefuseAnOutputThatIsTheInput) {
    dir.Write("a.log", "data");
    struct Case {
        const char* input;
        const char* output;
        bool refused;
    };
    // The first case needs a comparison that ignores case, the second one that resolves the path
    // and does not just compare the text.
    const Case cases[] = {
        {"a.log", "A.LOG", true},    // the same name in another case
        {"a.log", "./a.log", true},  // the same file under another spelling
        {"a.log", "b.log", false},
    };
    CEm61MIIAsciiDlg em61(frame);
    CExcess3ToASCIIDlg excess3(frame);
    for (CLogConversionDlg* dialog :
         {static_cast<CLogConversionDlg*>(&em61), static_cast<CLogConversionDlg*>(&excess3)}) {
        for (const Case& c : cases) {
            messages.Clear();
            // The names in the cases are relative, so the dialog needs the folder they belong to,
            // with its closing slash.
            dialog->m_strFolder = dir.path().string() + "/";
            dialog->m_strInput = c.input;
            dialog->m_strOutput = c.output;
            // The names go into the controls and back, as they would if the user had typed them.
            dialog->TransferDataToWindow();
            dialog->TransferDataFromWindow();
            EXPECT_EQ(dialog->RefuseOutputThatIsInput(), c.refused) << c.output;
            if (c.refused) {
                EXPECT_EQ(messages.last(), "Output file name is identical to input. Plase change.");
                // A refusal also empties the output name, so each case has to set both names
                // again.
                EXPECT_EQ(dialog->m_strOutput, "");
            }
        }
    }
}

}  // namespace
}  // namespace tarvex
