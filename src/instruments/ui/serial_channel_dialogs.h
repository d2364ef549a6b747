// The dialogs of the T-430 serial-data choice: which data of a recording to load
// ("Select T430 data:") and the kind of survey of a station file. The order and names of
// the values of a serial channel are chosen in gui/serial_channel_assign_dlg.h, which the
// prefixed-data reader shares.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "gui/serial_channel_assign_dlg.h"

class wxListBox;
class wxTextCtrl;

namespace tarvex {

// "Select T430 data:": binary data, one entry per serial channel with data and, for
// station files, the QL-X receiver.
class CSelectBinSerialDataDlg : public wxDialog {
public:
    enum : int { kIdList = 1350, kIdAssign = 1531, kIdForceQlx = 1716 };
    CSelectBinSerialDataDlg(wxWindow* parent, std::vector<std::string> entries,
                            std::vector<int> channelCounts);

    std::vector<std::string> m_aEntries;
    std::vector<int> m_awChannelCounts;  // values per line of entries 1, 2, ...
    std::vector<int> m_awAssignedChannels;
    std::vector<std::string> m_aAssignedNames;
    int m_nForcedQlx = 0;
    int m_nSelection = 0;    // list index while open; the result after OK
    int m_nChosenEntry = 0;  // the list index chosen, after OK

    bool TransferDataToWindow() override;

    void OnSelectionChange();
    void OnAssign();
    void OnForceQlx();
    // OK: 0 for binary data, the number after "COM" of a channel entry, else the index.
    void TakeSelection();

    // The result for list entry `index` of `entries`.
    static int ResultFor(const std::vector<std::string>& entries, int index);

private:
    wxListBox* m_list;
};

// "430 Survey Information": the kind of survey for a station file without a survey header.
// Enter and Escape do nothing; only its OK button closes it.
class C430InfoAsk : public wxDialog {
public:
    enum : int { kIdSurveyType = 1226, kIdOk = 1227 };
    explicit C430InfoAsk(wxWindow* parent);

    int m_nSurveyType = -1;  // 0 simple, 1 mapped, 2 base station

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    // The survey-type value the reader takes for the choice (1, 2, 3).
    int SurveyValue() const { return m_nSurveyType + 1; }
};

// Puts the serial-data choice into the document's dialogs and the progress window into
// the station reader (desktop start-up).
void RegisterInstrumentDialogs();

}  // namespace tarvex
