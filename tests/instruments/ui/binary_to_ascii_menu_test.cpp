// File > Utilities > Binary 430/431 -> ASCII from the main window's menu: the station file it
// writes opens in the program.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "gui/command_ids.h"
#include "instruments/ui/unspool_dlg.h"
#include "model/containers/reading_array.h"
#include "support/dump/dump_encoder.h"
#include "support/ui/program_fixture.h"

namespace tarvex {
namespace {

using BinaryToAsciiMenu = test::ProgramFixture;

// The dump is converted through the menu command, and the result is then read back by the normal
// open path, so the converter's output and the station file reader are checked against each other.
TEST_F(BinaryToAsciiMenu, WritesAStationFileTheProgramOpens) {
    test::DumpEncoder e;
    std::uint32_t t = 100;
    e.Mark(t, 0, 0, 1, 0);
    // Time starts at 100 and steps by 10, so the readings fall at 110 to 150 and the closing mark
    // at 160.
    for (int i = 0; i < 5; ++i) e.Reading(t += 10, 48000000 + 100 * i, 48000100);
    e.Mark(t += 10, 0, 5000, 1, 1);
    const std::vector<std::uint8_t> bytes = e.Build();
    const std::string input =
        dir.Write("day1.bin", std::string(bytes.begin(), bytes.end())).string();
    const std::string output = (dir.path() / "day1.stn").string();

    // The conversion dialog gets its paths through its members and is accepted; a different dialog
    // is cancelled.
    dialogs.inspect = [&](wxDialog& d) {
        auto* dialog = dynamic_cast<CUnspoolDlg*>(&d);
        dialogs.answer = dialog ? wxID_OK : wxID_CANCEL;
        if (!dialog) return;
        dialog->m_choices.input = input;
        dialog->m_choices.output = output;
    };
    wxCommandEvent menu(wxEVT_MENU, cmd::kBinaryToAscii);
    frame->ProcessWindowEvent(menu);
    // Dropped before the station file is opened, so that a dialog raised by Open is cancelled and
    // not inspected.
    dialogs.inspect = nullptr;
    dialogs.answer = wxID_CANCEL;
    ASSERT_TRUE(std::filesystem::exists(output)) << messages.last();

    CTarvex96Doc* doc = Open(output);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->m_pReadingArray->GetLastIndex(), 4);
    // Index 0 holds the last reading, 48000400, and index 4 the first, 48000000: divided by 1000,
    // 48000.4 - 0.4 = 48000.0.
    EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetValue(4, 0) / 1000.0,
                     doc->m_pReadingArray->GetValue(0, 0) / 1000.0 - 0.4);
}

}  // namespace
}  // namespace tarvex
