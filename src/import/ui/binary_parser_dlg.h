// "Binary Parser": the channels of a binary record parser as an editable table, and its
// checksum choice. The caller sets the parser before showing the dialog; after OK the parser
// holds the table's channels, and the caller applies the checksum choice.
#pragma once

#include <wx/dialog.h>

class wxChoice;

namespace tarvex {

class CBinaryParser;
class CMyListCtrl;

class CBinaryParserDlg : public wxDialog {
public:
    enum : int {
        kIdChannels = 1350,
        kIdAddChannel = 1192,
        kIdRemove = 1193,
        kIdRemoveAll = 1195,
        kIdChecksum = 1655,
    };
    enum Column : int {
        kColName,
        kColStart,
        kColStop,
        kColType,
        kColBigEndian,
        kColScale,
        kColBias,
        kColDecimals,
        kColumnCount
    };

    CBinaryParserDlg(wxWindow* parent, CBinaryParser* parser);

    CBinaryParser* m_pParser;
    int m_nCheckSumFunc = 0;  // the combo's index: the checksum function number
    int m_nRecordLength = 0;  // the parser's, for the caller

    bool TransferDataToWindow() override;

    void OnAddChannel();
    void OnRemove();  // the selected rows
    void OnRemoveAll();
    // Rebuilds the parser from the rows; false (the dialog stays) when a row describes a
    // field the parser cannot read.
    bool OnOk();

    CMyListCtrl* List() const { return m_list; }

private:
    void AppendRow(const wxString& name, int start, int stop, int type, int bigEndian, double scale,
                   double bias, int decimals);

    CMyListCtrl* m_list;
    wxChoice* m_checksum;
    int m_nNextChannel = 1;
};

}  // namespace tarvex
