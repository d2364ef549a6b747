// "Binary Parser": the table shows the parser's channels, adds and removes rows, and OK
// rebuilds the parser from the table.
#include "import/ui/binary_parser_dlg.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/choice.h>

#include "import/binary_parser/binary_parser.h"
#include "model/ui/editable_list_ctrl.h"
#include "platform/refused_lines.h"
#include "support/scripted_messages.h"

namespace tarvex {
namespace {

using ParserDlg = CBinaryParserDlg;

class BinaryParserDialog : public ::testing::Test {
protected:
    // The parser has to hold its channels before TransferDataToWindow runs, because that call
    // fills the table the tests read.
    BinaryParserDialog() {
        // The settings list the fields in another order than the table: stop comes last here but
        // third in a row. Mag1's "3,1,0.001,0,2,3,-1" is start 3, big endian, scale 0.001, bias 0,
        // type 2, 3 decimals and no stop.
        std::istringstream in(
            "#Binary Parser\n19 ;buffer size\n1 ;check sum func\n0 ;check sum start\n"
            "19 ;check sum stop\n2 ;total channels\n"
            "Name,Start,Big Endian,Scale,Bias,Conv. type,Decimals,Stop\n"
            "Mag1,3,1,0.001,0,2,3,-1\nTemp,7,0,0.1,-40,7,1,-1\n");
        RefusedLines refused;
        m_parser.ReadSettings(in, refused);
        // A refused line would leave the parser short of a channel, and the later failures would
        // then point at the dialog instead of this text.
        EXPECT_EQ(refused.Count(), 0);
        m_dialog = new ParserDlg(nullptr, &m_parser);
        m_dialog->TransferDataToWindow();
    }
    ~BinaryParserDialog() override { m_dialog->Destroy(); }

    // Returns the cells as shown, in column order: name, start, stop, type, big endian, scale,
    // bias, decimals.
    std::vector<std::string> Row(long row) const {
        std::vector<std::string> cells;
        for (int c = 0; c < ParserDlg::kColumnCount; ++c)
            cells.push_back(m_dialog->List()->GetItemText(row, c).utf8_string());
        return cells;
    }
    void SetCell(long row, int column, const char* text) {
        m_dialog->List()->SetItem(row, column, text);
    }

    test::ScriptedMessages m_messages;
    // The dialog is given a pointer to this parser, so the tests see what OK changed by reading it
    // directly.
    CBinaryParser m_parser;
    ParserDlg* m_dialog = nullptr;
};

TEST_F(BinaryParserDialog, ShowsTheParsersChannelsAndChecksum) {
    ASSERT_EQ(m_dialog->List()->GetItemCount(), 2);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"Mag1", "3", "not used", "int (4 bytes)", "Yes",
                                                "0.001", "0", "3"}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"Temp", "7", "not used", "unsigned char (1 byte)",
                                                "No", "0.1", "-40", "1"}));
    auto* checksum = static_cast<wxChoice*>(m_dialog->FindWindow(ParserDlg::kIdChecksum));
    // Comes from the "1 ;check sum func" line of the settings: the function number is the index in
    // the choice.
    EXPECT_EQ(checksum->GetSelection(), 1);
    EXPECT_EQ(checksum->GetString(1), "3DM-GX1 (16 bit)");
    EXPECT_EQ(m_dialog->List()->GetColumnWidth(ParserDlg::kColType), 130);
}

TEST_F(BinaryParserDialog, AddedChannelsAreNumberedPerDialogAndAfterRemoveAll) {
    m_dialog->OnAddChannel();
    m_dialog->OnAddChannel();
    EXPECT_EQ(Row(2), (std::vector<std::string>{"Channel1", "0", "not used", "short (2 bytes)",
                                                "No", "1", "0", "2"}));
    EXPECT_EQ(Row(3)[0], "Channel2");

    // Rows 0 and 2 are selected together, with an unselected row between them. Of Mag1, Temp,
    // Channel1 and Channel2, Temp and Channel2 must stay; a removal that ignored how the rows
    // shift after the first deletion would take the wrong one.
    m_dialog->List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_dialog->List()->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_dialog->OnRemove();
    ASSERT_EQ(m_dialog->List()->GetItemCount(), 2);
    EXPECT_EQ(Row(0)[0], "Temp");
    EXPECT_EQ(Row(1)[0], "Channel2");

    m_dialog->OnRemoveAll();
    EXPECT_EQ(m_dialog->List()->GetItemCount(), 0);
    // Two channels were added earlier, so a counter that ran on would give Channel3 here.
    m_dialog->OnAddChannel();
    EXPECT_EQ(Row(0)[0], "Channel1");
}

TEST_F(BinaryParserDialog, OkRebuildsTheParserFromTheTable) {
    m_dialog->OnAddChannel();
    // Start 10 to stop 11 is two bytes, both ends counted, which fits the two-byte short that the
    // type falls back to.
    SetCell(2, ParserDlg::kColStart, "10");
    SetCell(2, ParserDlg::kColStop, "11");
    SetCell(2, ParserDlg::kColType, "no such type");
    SetCell(2, ParserDlg::kColBigEndian, "Yes");
    SetCell(2, ParserDlg::kColScale, "2.5");
    static_cast<wxChoice*>(m_dialog->FindWindow(ParserDlg::kIdChecksum))->SetSelection(0);
    ASSERT_TRUE(m_dialog->OnOk());

    ASSERT_EQ(m_parser.ChannelCount(), 3);
    EXPECT_EQ(m_parser.GetChannelInfo(0).stop, -1);  // "not used"
    EXPECT_DOUBLE_EQ(m_parser.GetChannelInfo(0).scale, 0.001);
    const BinaryChannelInfo added = m_parser.GetChannelInfo(2);
    EXPECT_EQ(added.name, "Channel1");
    EXPECT_EQ(added.type, kFieldShort);  // an unknown name is type 0
    EXPECT_EQ(added.start, 10);
    EXPECT_EQ(added.stop, 11);
    EXPECT_EQ(added.bigEndian, 1);
    EXPECT_DOUBLE_EQ(added.scale, 2.5);
    EXPECT_EQ(added.decimals, 2);
    // The record length has no column in the table; it must still be the 19 of the settings after
    // the channels are rebuilt.
    EXPECT_EQ(m_parser.m_nRecordLength, 19);
    // The choice set to 0 above replaces the 1 that was loaded.
    EXPECT_EQ(m_dialog->m_nCheckSumFunc, 0);
}

TEST_F(BinaryParserDialog, OkRefusesALittleEndianFieldWiderThanItsTypeAndKeepsTheParser) {
    m_dialog->OnAddChannel();
    // The added row keeps its default start of 0 and Big Endian "No", so only the stop needs
    // changing to make bytes 0 to 5.
    SetCell(2, ParserDlg::kColStop, "5");  // six bytes as a little-endian short
    EXPECT_FALSE(m_dialog->OnOk());
    EXPECT_TRUE(m_messages.Saw("Channel1"));
    // The table has three rows by now, but the parser still has its two: a refused OK must not
    // leave it partly rebuilt.
    EXPECT_EQ(m_parser.ChannelCount(), 2);
}

}  // namespace
}  // namespace tarvex
