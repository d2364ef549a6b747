// "Data file definition": how to read a column file. The dialog reads the file's column
// names, offers them for X, Y, time, date, line and the data channels, and says how to load
// the file. The open dispatch fills it from the column settings and copies the result back;
// the GPS converter wizard uses it the same way for its time-tagged data file.
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "import/surfer/surfer_import_settings.h"
#include "import/ui/surfer_adv_dlg.h"

class wxChoice;
class wxListBox;

namespace tarvex {

class CSurferImportDlg : public wxDialog {
public:
    enum : int {
        kIdFileName = 1481,
        kIdX = 1482,
        kIdY = 1483,
        kIdLonLat = 1484,
        kIdTime = 1485,
        kIdNoTimeStamps = 1486,
        kIdDate = 1487,
        kIdAdd = 1488,
        kIdRemove = 1489,
        kIdRemoveAll = 1490,
        kIdLine = 1491,
        kIdSplit = 1492,
        kIdNoLines = 1493,
        kIdSplitDistance = 1494,
        kIdChannels = 1350,
        kIdTimeFormat = 1638,
        kIdUseAdvanced = 1639,
        kIdAdvanced = 1640,
        kIdHowToLoad = 1653,
    };
    static constexpr double kMaxSplitDistance = 1000000.0;

    explicit CSurferImportDlg(wxWindow* parent);

    // Reads the column entries "%d:  %s" of the file with the dialog's advanced copies; the
    // path becomes the dialog's file name. 1 ok, 0 failed (the user has been told why).
    // Callable before the dialog is shown.
    int ReadColumnNames(const std::string& path);
    // Offers the entries in the combos and makes the first guess from their names.
    void FillColumnCombos();

    // The column settings and the import settings' advanced block, into the dialog and back.
    void LoadFrom(const TSurferImportSettings& settings, const ImportSettings& imports);
    void StoreInto(TSurferImportSettings& settings, ImportSettings& imports) const;

    // What the window shows on initialisation: the values, the combos, the preset channel.
    void Initialise();
    // Enables the controls from their current state.
    void UpdateControls();
    // Appends the chosen entries to the channel list, refusing the date and time columns
    // while time stamps are used.
    void AddChannels(const std::vector<int>& chosen);
    // Validates and collects the result; false (dialog stays) with the reason told.
    bool Accept();

    wxChoice* combo(int id) const;
    wxListBox* channelList() const;

    // Column entries of the file and the chosen data channels (entry texts).
    std::vector<std::string> m_astrColumns;
    std::vector<std::string> m_astrChannels;
    int m_nPresetEntry = -1;  // IAGA 2002: the entry offered at once as the data channel

    int m_iXColumn = -1;
    int m_iYColumn = -1;
    int m_bLonLat = 0;
    int m_iTimeColumn = -1;
    int m_iDateColumn = -1;
    int m_bNoTimeStamps = 0;
    int m_iHowToLoad = 0;
    int m_iLineColumn = -1;
    int m_iMarkColumn = -1;  // never set here: a file defined in the dialog has no marks
    int m_bDontUseLines = 1;
    int m_bSplitByDistance = 0;
    double m_dSplitDistance = 10000.0;

    // Advanced copies: the settings change only when the dialog is confirmed.
    SurferAdvancedValues m_advanced;
    int m_nTimeFormat = -1;  // -1 none chosen
    int m_bUseAdvanced = 0;

    std::string m_strFileName;

private:
    void OnUseAdvanced();
    void OnAdvanced();
    void OnAdd();
    void OnRemove();
    void OnRemoveAll();
    // Empties the combos and the channel list, reads the column names again and refills.
    void Reread();
    bool Checked(int id) const;
    void SetChecked(int id, bool value);
};

}  // namespace tarvex
