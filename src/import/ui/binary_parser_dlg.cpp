/*
 * Shows the channels of a binary parser as rows of an editable list and writes them back on OK.
 * TransferDataToWindow copies the parser into the list; from then on the edits live only as cell
 * text. OnOk reads each row through RowReader into a scratch parser, and only when every row has
 * been accepted does it clear and refill the real one, so a refusal or Cancel leaves that parser
 * as it was. The parser belongs to the caller and may be null, in which case the rows are checked
 * but stored nowhere.
 */
#include "import/ui/binary_parser_dlg.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "gui/dialog_range.h"
#include "import/binary_parser/binary_parser.h"
#include "model/ui/editable_list_ctrl.h"
#include "platform/message_box.h"

namespace tarvex {
namespace {

struct ColumnSpec {
    const char* title;
    int width;
};
// The entries must stand in the order of the dialog's kCol... numbers: the constructor adds the
// list columns by this index, and Refuse looks up the title to show with the same numbers.
constexpr ColumnSpec kColumns[] = {
    {"Channel name", 70}, {"Start byte", 70}, {"Stop byte", 70}, {"Type", 130},
    {"Big Endian", 70},   {"Scale", 40},      {"Bias", 40},      {"Decimals", 70},
};

constexpr int kCellLimit = 99;  // characters of a cell that count

wxString IntText(int value) { return wxString::Format("%d", value); }

// Ten significant digits without trailing zeros: 1.0 shows as 1 and a third as 0.3333333333. OK
// parses this text again, so the shown digits are what the parser gets back.
wxString RealText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

std::string Cell(const CMyListCtrl& list, long row, int column) {
    std::string text = list.GetItemText(row, column).utf8_string();
    if (text.size() > kCellLimit) text.resize(kCellLimit);
    return text;
}

// The text of a stop byte that is not used: the field is exactly its type's size.
constexpr const char* kStopNotUsed = "not used";

// Reads a channel's cell as the user typed it: wholly a number, else the user is told which
// channel and which column want what.
class RowReader {
public:
    RowReader(const CMyListCtrl& list, long row, std::string channel)
        : m_list(list), m_row(row), m_channel(std::move(channel)) {}

    bool Number(int column, double& value) const {
        // Refuse returns false, so the expression is true only for a parsed number and a failed
        // one has already been reported.
        return ParseDialogNumber(Text(column), value) || Refuse(column, "a number");
    }
    bool Whole(int column, int low, int high, int& value) const {
        double v = 0;
        // The range is tested while the value is still a double, so the cast to int below sees
        // only numbers between low and high; a typed 1e12 is refused instead of overflowing.
        if (ParseDialogNumber(Text(column), v) && v == std::floor(v) && v >= low && v <= high) {
            value = static_cast<int>(v);
            return true;
        }
        return Refuse(column,
                      "a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    }
    // The stop byte: "not used" (or -1, as the parser file keeps it), else a byte from the
    // start on, no wider than a value can be.
    bool Stop(int start, int& value) const {
        // Trimmed and compared without regard to case, so " Not Used " is accepted as well.
        wxString text = Text(CBinaryParserDlg::kColStop);
        text.Trim(true).Trim(false);
        double v = 0;
        if (text.IsSameAs(kStopNotUsed, false) || (ParseDialogNumber(text, v) && v == -1)) {
            value = -1;
            return true;
        }
        // The stop byte is itself part of the field, hence the - 1: a start of 4 allows stops from
        // 4 to 35, which is 32 bytes at most. `start` must already have been checked.
        const int high = start + kMostFieldBytes - 1;
        if (ParseDialogNumber(text, v) && v == std::floor(v) && v >= start && v <= high) {
            value = static_cast<int>(v);
            return true;
        }
        return Refuse(CBinaryParserDlg::kColStop,
                      std::string("\"") + kStopNotUsed + "\" or a whole number from " +
                          std::to_string(start) + " to " + std::to_string(high));
    }

private:
    // A value is assembled from at most this many bytes.
    static constexpr int kMostFieldBytes = 32;

    wxString Text(int column) const { return wxString::FromUTF8(Cell(m_list, m_row, column)); }
    bool Refuse(int column, const std::string& takes) const {
        ShowMessage("Channel \"" + m_channel + "\": \"" + kColumns[column].title + "\" must be " +
                        takes + ".",
                    MsgIcon::Warning);
        return false;
    }

    // Held by reference together with a row number, so a reader is good only while the list exists
    // and its rows do not move; OnOk makes a new one for each row.
    const CMyListCtrl& m_list;
    long m_row;
    std::string m_channel;
};

// Finds the type number whose name the cell shows, the reverse of what AppendRow writes. A text
// that matches no name gives type 0 rather than an error.
int TypeOfName(const std::string& name) {
    for (int type = 0; type < kBinaryFieldTypeCount; ++type)
        if (name == BinaryFieldTypeName(type)) return type;
    return 0;
}

}  // namespace

CBinaryParserDlg::CBinaryParserDlg(wxWindow* parent, CBinaryParser* parser)
    : wxDialog(parent, wxID_ANY, "Binary Parser", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pParser(parser) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Data Channels:"), 0, wxLEFT | wxTOP, 8);
    m_list = new CMyListCtrl(this, kIdChannels, wxDefaultPosition, wxSize(600, 220));
    m_list->SetReportStyle();
    for (int c = 0; c < kColumnCount; ++c)
        m_list->AppendColumn(kColumns[c].title, wxLIST_FORMAT_CENTRE, kColumns[c].width);
    // Names cannot be edited here: a row keeps the name it came with from the parser or the one
    // OnAddChannel gave it.
    const int readOnly[] = {kColName};
    m_list->SetReadOnlyColumns(1, readOnly);
    const int combos[] = {kColType, kColBigEndian};
    m_list->SetComboColumns(2, combos);
    // Both combo columns draw on this one list: first the type names in the order of their
    // numbers, then "No" and "Yes".
    std::vector<const char*> options;
    for (int type = 0; type < kBinaryFieldTypeCount; ++type)
        options.push_back(BinaryFieldTypeName(type));
    options.push_back("No");
    options.push_back("Yes");
    // Triples of column, first option and last option, both ends included. If there were 8 types,
    // the type column would offer options 0 to 7 and the big-endian column 8 and 9. The 6 passed
    // below is the count of these numbers, so it changes with them.
    const int ranges[] = {kColType,
                          0,
                          kBinaryFieldTypeCount - 1,
                          kColBigEndian,
                          kBinaryFieldTypeCount,
                          kBinaryFieldTypeCount + 1};
    m_list->SetComboOptions(static_cast<int>(options.size()), 6, ranges, options.data());
    top->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kIdAddChannel, "Add channel"));
    buttons->Add(new wxButton(this, kIdRemove, "Remove"), 0, wxLEFT, 6);
    buttons->Add(new wxButton(this, kIdRemoveAll, "Remove all"), 0, wxLEFT, 6);
    buttons->AddStretchSpacer();
    buttons->Add(new wxStaticText(this, wxID_ANY, "Checksum:"), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_checksum = new wxChoice(this, kIdChecksum);
    // The position in the combo is used as the checksum function's number, both when it is
    // selected and when OK reads it, so entries must be added in the order of those numbers.
    m_checksum->Append(BinaryChecksumName(kNoChecksum));
    m_checksum->Append(BinaryChecksumName(kChecksum3DMGX1));
    buttons->Add(m_checksum);
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddChannel(); }, kIdAddChannel);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); }, kIdRemove);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemoveAll(); }, kIdRemoveAll);
    // Replaces the standard OK handling, as the event is not skipped: the dialog closes only when
    // OnOk accepts the rows, and otherwise stays open with the edits still in place.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            if (OnOk()) EndModal(wxID_OK);
        },
        wxID_OK);
}

void CBinaryParserDlg::AppendRow(const wxString& name, int start, int stop, int type, int bigEndian,
                                 double scale, double bias, int decimals) {
    const long row = m_list->InsertItem(m_list->GetItemCount(), name);
    m_list->SetItem(row, kColStart, IntText(start));
    // A negative stop is shown as words, which RowReader::Stop turns back into -1.
    m_list->SetItem(row, kColStop, stop < 0 ? wxString(kStopNotUsed) : IntText(stop));
    m_list->SetItem(row, kColType, wxString::FromUTF8(BinaryFieldTypeName(type)));
    // OnOk compares with exactly this "Yes", so the two texts and the combo's options must change
    // together.
    m_list->SetItem(row, kColBigEndian, bigEndian ? "Yes" : "No");
    m_list->SetItem(row, kColScale, RealText(scale));
    m_list->SetItem(row, kColBias, RealText(bias));
    m_list->SetItem(row, kColDecimals, IntText(decimals));
}

bool CBinaryParserDlg::TransferDataToWindow() {
    // Emptied first, so that a second transfer does not list the channels twice.
    m_list->DeleteAllItems();
    if (m_pParser) {
        m_nRecordLength = m_pParser->m_nRecordLength;
        m_nCheckSumFunc = m_pParser->m_nCheckFunc;
        for (int i = 0; i < m_pParser->ChannelCount(); ++i) {
            const BinaryChannelInfo c = m_pParser->GetChannelInfo(i);
            AppendRow(wxString::FromUTF8(c.name), c.start, c.stop, c.type, c.bigEndian, c.scale,
                      c.bias, c.decimals);
        }
    }
    const int choices = static_cast<int>(m_checksum->GetCount());
    // A number the combo has no entry for selects the first entry, and OK would then store 0.
    m_checksum->SetSelection(m_nCheckSumFunc >= 0 && m_nCheckSumFunc < choices ? m_nCheckSumFunc
                                                                               : 0);
    return true;
}

void CBinaryParserDlg::OnAddChannel() {
    // A new row starts as a little-endian short at byte 0 with no stop byte, scale 1, bias 0 and
    // two decimals. The counter does not go back when single rows are removed, so their numbers
    // are not given out again.
    AppendRow(wxString::Format("Channel%d", m_nNextChannel++), 0, -1, kFieldShort, 0, 1.0, 0.0, 2);
}

void CBinaryParserDlg::OnRemove() {
    // Runs from the last row up because deleting a row moves those after it: with rows 1 and 2
    // selected, going downwards would delete row 1, find the old row 2 in its place and step past
    // it.
    for (long row = m_list->GetItemCount() - 1; row >= 0; --row)
        if (m_list->GetItemState(row, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED)
            m_list->DeleteItem(row);
}

void CBinaryParserDlg::OnRemoveAll() {
    m_list->DeleteAllItems();
    // With no rows left, numbering can start again at Channel1.
    m_nNextChannel = 1;
}

bool CBinaryParserDlg::OnOk() {
    // No selection is reported as a negative index and counts as 0. The member changes even if a
    // row is refused below, but the parser receives it only after all rows have passed.
    m_nCheckSumFunc = m_checksum->GetSelection() < 0 ? 0 : m_checksum->GetSelection();
    // Every row is checked before the parser is cleared, so a refused row loses nothing.
    CBinaryParser rows;
    for (long row = 0; row < m_list->GetItemCount(); ++row) {
        const std::string name = Cell(*m_list, row, kColName);
        const RowReader read(*m_list, row, name);
        int start = 0, stop = -1, decimals = 0;
        double scale = 1, bias = 0;
        // The start must be read first, since the limits of the stop byte are worked out from it.
        // The chain ends at the first refused cell, so the user gets one message at a time.
        if (!read.Whole(kColStart, 0, kMostRecordBytes - 1, start) || !read.Stop(start, stop) ||
            !read.Number(kColScale, scale) || !read.Number(kColBias, bias) ||
            !read.Whole(kColDecimals, 0, kMostChannelDecimals, decimals))
            return false;
        const int type = TypeOfName(Cell(*m_list, row, kColType));
        // Any text other than "Yes" counts as little-endian.
        const int bigEndian = Cell(*m_list, row, kColBigEndian) == "Yes" ? 1 : 0;
        // The scratch parser applies the check that needs several cells at once, the field's width
        // against its type and byte order, which the cell-by-cell reading cannot make.
        if (!rows.AddChannel(name, type, bigEndian, start, scale, bias, decimals, stop)) {
            ShowMessage("Channel \"" + name +
                            "\": a little-endian field cannot be longer than "
                            "its type. Please change its stop byte or its type.",
                        MsgIcon::Information);
            return false;
        }
    }
    if (!m_pParser) return true;
    // The record length stays; the checksum follows the combo.
    const int recordLength = m_pParser->m_nRecordLength;
    m_pParser->Clear();
    m_pParser->m_nRecordLength = recordLength;
    m_pParser->SetCheckSumFunc(m_nCheckSumFunc);
    // Repeats the calls the scratch parser has already accepted, in row order, so the channels
    // keep the order shown in the list.
    for (int i = 0; i < rows.ChannelCount(); ++i) {
        const BinaryChannelInfo c = rows.GetChannelInfo(i);
        m_pParser->AddChannel(c.name, c.type, c.bigEndian, c.start, c.scale, c.bias, c.decimals,
                              c.stop);
    }
    m_nRecordLength = recordLength;
    return true;
}

}  // namespace tarvex
