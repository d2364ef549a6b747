// "Import GPS data": reads a receiver's track, or a GPX or NMEA file, through the outside
// converter and turns it into a time-ordered column file of positions. Pages: where the
// converter is, what to read (and the converter run), which time span to keep and where to
// save it, and an optional time-tagged data file to load beside the positions.
#pragma once

#include <functional>
#include <future>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/timer.h>
#include <wx/wizard.h>

#include "platform/temp_file.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxDatePickerCtrl;
class wxGauge;
class wxStaticText;
class wxTextCtrl;
class wxTimePickerCtrl;

namespace tarvex {

struct Settings;

// What the wizard starts from and hands back on Finish.
struct GpsBabelWizardValues {
    std::string converter;
    std::vector<std::pair<std::string, std::string>> formats;  // code, description
    std::string format, port, inputFile, styleFile;
    int shiftZone = 0, zoneIndex = 15;
    double customOffset = 0;
    int useUtc = 0, useRange = 0;
    int saveSurfer = 0, loadPositions = 1;
    std::string surferFile;
    int loadDataFile = 0;
    std::string dataFile;

    static GpsBabelWizardValues FromSettings(const Settings& s, const std::string& styleFile);
    void StoreIn(Settings& s) const;
};

class CGpsBabelWizard : public wxWizard {
public:
    // Window ids of the controls, so that tests and tool tips find them.
    enum : int {
        kIdConverter = 1720,
        kIdLocate = 1721,
        kIdSearch = 1722,
        kIdFormat = 1723,
        kIdPort = 1724,
        kIdInputFile = 1725,
        kIdBrowseInput = 1726,
        kIdLoadText = 1728,
        kIdCancelLoad = 1729,
        kIdLoadProgress = 1730,
        kIdShiftZone = 1754,
        kIdZone = 1755,
        kIdCustomOffset = 1756,
        kIdUseTime = 1732,
        kIdFileStart = 1733,
        kIdFileStop = 1734,
        kIdUseRange = 1735,
        kIdStartDate = 1736,
        kIdStopDate = 1737,
        kIdStartTime = 31003,
        kIdStopTime = 31004,
        kIdSaveSurfer = 1738,
        kIdSurferFile = 1739,
        kIdBrowseSurfer = 1740,
        kIdLoadPositions = 1741,
        kIdLoadData = 1744,
        kIdDataFile = 1745,
        kIdBrowseData = 1585,
    };

    CGpsBabelWizard(wxWindow* parent, const std::string& title, const GpsBabelWizardValues& values);
    // A temporary column file is left for the caller only when the wizard finished.
    ~CGpsBabelWizard() override;

    // Runs modally; true when it ended with Finish (m_values then holds the choices).
    bool Run();

    GpsBabelWizardValues m_values;
    // What the pages leave for each other and for the caller.
    std::string m_strOutput;  // the converter's output, a temporary file of the wizard
    std::string m_strEarliest, m_strLatest;
    std::string m_strSurferPath;
    bool m_bSurferTemporary = true;
    // "Data file definition" of the column file to load beside the positions, over `parent`:
    // the column-file dialog belongs to the import windows, so whoever runs the wizard
    // supplies it. False (or none supplied) keeps the last page.
    std::function<bool(wxWindow* parent, const std::string& dataFile)> m_defineDataFile;
    bool m_bCancelLoad = false;
    // The converter has said which formats it knows, and the format list shows only those.
    bool m_bFormatsListed = false;

    wxWizardPage *m_exePage = nullptr, *m_portPage = nullptr, *m_filePage = nullptr,
                 *m_surferPage = nullptr;
    wxTextCtrl* m_converter = nullptr;
    wxChoice *m_format = nullptr, *m_port = nullptr, *m_zone = nullptr;
    wxTextCtrl *m_inputFile = nullptr, *m_customOffset = nullptr;
    wxButton *m_browseInput = nullptr, *m_cancelLoad = nullptr;
    wxCheckBox* m_shiftZone = nullptr;
    wxGauge* m_loadProgress = nullptr;
    wxStaticText* m_loadText = nullptr;
    wxChoice* m_useTime = nullptr;
    wxStaticText *m_fileStart = nullptr, *m_fileStop = nullptr;
    wxCheckBox *m_useRange = nullptr, *m_saveSurfer = nullptr, *m_loadPositions = nullptr;
    wxDatePickerCtrl *m_startDate = nullptr, *m_stopDate = nullptr;
    wxTimePickerCtrl *m_startTime = nullptr, *m_stopTime = nullptr;
    wxTextCtrl* m_surferFile = nullptr;
    wxCheckBox* m_loadData = nullptr;
    wxTextCtrl* m_dataFile = nullptr;

    // The format chosen in the combo (its code), and the port list it brings.
    std::string ChosenFormat() const;
    void OnFormatChosen();
    void UpdatePortControls();
    // The page steps as Next and Finish run them; false keeps the page.
    bool LeaveExePage();
    bool LeavePortPage();
    bool LeaveFilePage(bool finishing);
    bool LeaveSurferPage();
    void ShowFileSpan();

private:
    void BuildExePage();
    void BuildPortPage();
    void BuildFilePage();
    void BuildSurferPage();
    void OnPageChanging(wxWizardEvent& event);
    void OnPageChanged(wxWizardEvent& event);
    void EnableRun(bool enable);
    void RemoveTemporarySurferFile();
    // Asks the chosen converter for its formats without waiting for the answer; the format
    // list is narrowed to them once the answer is there.
    void AskConverterFormats();
    void OfferListedFormats();

    TempFile m_output;
    bool m_bFinished = false;
    bool m_bRunning = false;
    std::vector<std::pair<std::string, std::string>> m_storedFormats;
    std::string m_strFormatsAskedOf;
    std::shared_future<std::set<std::string>> m_listedFormats;
    wxTimer m_formatsTimer;
    std::vector<std::string> m_serialDevices;
};

}  // namespace tarvex
