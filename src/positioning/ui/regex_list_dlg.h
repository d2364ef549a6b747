// "Available patterns": the base-station wizard's time-pattern table, edited as a copy.
#pragma once

#include <wx/dialog.h>

#include "positioning/gps_parsing/time_pattern_table.h"

class wxListCtrl;
class wxListEvent;

namespace tarvex {

struct Settings;

class CRegExListDlg : public wxDialog {
public:
    static constexpr int kIdList = 1350;
    static constexpr int kIdAdd = 1351;
    static constexpr int kIdModify = 1352;
    static constexpr int kIdRemove = 1353;
    static constexpr int kIdRestore = 1354;

    // The application's settings receive the defaults at once when they are restored.
    CRegExListDlg(wxWindow* parent, const TTimePatternTable& table, Settings& appSettings);

    const TTimePatternTable& Table() const { return m_table; }
    wxListCtrl* List() const { return m_list; }

    // The buttons' work, callable without a click.
    void Add();
    void ModifySelected();
    void RemoveSelected();
    void RestoreDefaults();

private:
    void FillList();
    void SetRow(long row);
    // Runs the edit dialog on an entry; false when it was cancelled.
    bool Edit(int& kind, std::string& name, std::string& pattern);

    TTimePatternTable m_table;
    Settings& m_appSettings;
    wxListCtrl* m_list;
};

// "Advanced..." of the base-station wizard: after a warning the user may decline, edits a
// copy of the table in the list dialog; true when the table was replaced by the edited one.
bool EditTimePatternsAdvanced(wxWindow* parent, TTimePatternTable& table, Settings& appSettings);

}  // namespace tarvex
