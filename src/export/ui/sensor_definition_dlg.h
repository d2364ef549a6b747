// "Export Setting": how the two sensors were mounted, the gradient's bias and separation,
// the "FORWARD" walking direction, the file format, the columns and the output file of a
// magnetometer column export. Without a base-station recording that covers the survey the
// diurnal columns are switched off and a warning blinks.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "model/grid/export_settings.h"

class wxChoice;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;
class wxToggleButton;

namespace tarvex {

class SurveyDoc;

// What the dialog starts with and what it gives back.
struct SensorDefinitionSetup {
    TExportSettings settings;
    std::string fileName;
    int serialExportMode = 0;     // 0 do not export, 1 raw, 2 parsed
    bool showSerialData = false;  // the survey kept recorded serial data
};

class CSensorDefinition : public wxDialog {
public:
    static constexpr int kIdLayout = 1142;
    static constexpr int kIdBias = 1141;
    static constexpr int kIdSeparation = 1144;
    static constexpr int kIdFormat = 1143;
    static constexpr int kIdFileName = 1169;
    static constexpr int kIdBrowse = 1160;
    static constexpr int kIdExportNow = 1181;
    static constexpr int kIdSaveSetting = 3;
    static constexpr int kIdBlinkText = 1221;
    static constexpr int kIdDirectionGroup = 1219;
    static constexpr int kIdSerialLabel = 1537;
    static constexpr int kIdSerialMode = 1536;
    // Column buttons in bit order, from bit 31 ("X") down to bit 19 ("LONGITUDE").
    static constexpr std::array<int, 13> kColumnButtonIds = {
        1157, 1158, 1159, 1161, 1162, 1163, 1164, 1165, 1166, 1167, 1168, 1170, 1171};
    // Radio buttons of directions 0-7 (north, then clockwise).
    static constexpr std::array<int, 8> kDirectionIds = {1173, 1174, 1178, 1175,
                                                         1176, 1177, 1179, 1180};
    static constexpr int kBlinkMilliseconds = 150;
    static const char* const kNoBaseStationText;

    CSensorDefinition(wxWindow* parent, SurveyDoc& doc, const SensorDefinitionSetup& setup);
    ~CSensorDefinition() override;

    // The values as the controls hold them (valid after EXPORT NOW or SAVE SETTING).
    const SensorDefinitionSetup& Result() const { return m_values; }

    wxTimer& BlinkTimer() { return m_timer; }
    int BlinkCounter() const { return m_nBlinkCounter; }
    wxToggleButton* ColumnButton(int bit) const;

private:
    void ApplyLayout();
    void RefreshColumnButtons();
    // Reads the controls into m_values; false (with a message) when a value is out of range.
    bool TakeValues();
    void StoreSettings();
    void OnLayout(wxCommandEvent& event);
    // The stored number of the format chosen.
    int ChosenFormat() const;
    void OnFormat(wxCommandEvent& event);
    void OnColumnButton(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnSaveSetting(wxCommandEvent& event);
    void OnExportNow(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    SurveyDoc& m_doc;
    SensorDefinitionSetup m_values;
    uint32_t m_nColumnMask = 0;
    uint32_t m_nAllowedMask = 0;
    int m_nBlinkCounter = 0;
    bool m_bFileConfirmed = false;
    wxTimer m_timer;

    wxChoice* m_layout = nullptr;
    wxChoice* m_format = nullptr;
    std::vector<int> m_formats;  // the stored number of each line of m_format
    wxChoice* m_serialMode = nullptr;
    wxTextCtrl* m_bias = nullptr;
    wxTextCtrl* m_separation = nullptr;
    wxTextCtrl* m_fileName = nullptr;
    wxStaticText* m_blinkText = nullptr;
    std::array<wxToggleButton*, 13> m_columnButtons{};
    std::array<wxRadioButton*, 8> m_directions{};
    std::array<wxWindow*, 8> m_arrows{};
    wxWindow* m_directionGroup = nullptr;
};

}  // namespace tarvex
