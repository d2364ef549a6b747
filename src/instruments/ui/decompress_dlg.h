// "Decompress: <path>": the summary of a dump being imported and its progress. A 1 ms timer
// decodes one block per tick so the window repaints and Cancel works between blocks.
#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include "instruments/dump/dump_import.h"

class wxGauge;
class wxStaticText;

namespace tarvex {

class CDecompressDlg : public wxDialog {
public:
    enum : int {
        kIdVersion = 1042,
        kIdSurveyType = 1040,
        kIdDataSet = 1013,
        kIdTotalEvents = 1014,
        kIdPercent = 1015,
        kIdProgress = 1003,
        kIdStartTime = 1054,
        kIdStartDate = 1056,
        kIdStartMark = 1055,
        kIdStartLine = 1057,
        kIdStartX = 1058,
        kIdStartY = 1070,
        kIdEndTime = 1064,
        kIdEndDate = 1065,
        kIdEndMark = 1066,
        kIdEndLine = 1067,
        kIdEndX = 1068,
        kIdEndY = 1069,
    };

    CDecompressDlg(CDecompress* decompress, const std::string& path, wxWindow* parent);

    int ShowModal() override;
    int m_nLastYear = -1;

    // One tick of the timer (tests drive it directly).
    void OnTick();

private:
    void ShowSummary();
    void SetText(int id, const std::string& text);

    CDecompress* m_decompress;
    wxTimer m_timer;
    wxTimer m_closeTimer;
    wxGauge* m_gauge;
};

// Imports through the window; shows the firmware-year advice where due. True when every
// block was decoded (also when an error was found only at the end).
bool RunDumpImport(CDecompress& decompress, const std::string& path, wxWindow* parent);

// Makes the document loader import dumps through this window (parent: the top window).
void InstallDumpImportWindow();

}  // namespace tarvex
