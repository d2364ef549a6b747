// File > Options: the "Tarvex options" sheet with the GPS parsing, GPS datum and deleted
// data export pages. The pages only gather values; the rules live in positioning/options.
#pragma once

#include <wx/panel.h>
#include <wx/propdlg.h>

#include "positioning/options/gps_regexp_page_model.h"
#include "positioning/options/options_values.h"

class wxCheckBox;
class wxCheckListBox;
class wxStaticText;
class wxTextCtrl;

namespace tarvex {

class CRegExPatternSet;
struct Settings;

class CGpsRegexpPage : public wxPanel {
public:
    static constexpr int kIdPage = 30127;
    static constexpr int kIdUseRegex = 1747;
    static constexpr int kIdPatternList = 1350;
    static constexpr int kIdLastUsed = 1748;
    static constexpr int kIdChecksum = 1749;
    static constexpr int kIdGgaOnlyNote = 1750;
    static constexpr int kIdWarning1 = 1751;
    static constexpr int kIdWarning2 = 1752;
    static constexpr int kIdAcceptAny = 1798;

    CGpsRegexpPage(wxWindow* parent, const CRegExPatternSet& patterns, const Settings& settings);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void UpdateControls();
    const GpsRegexpPageModel& Model() const { return m_model; }

private:
    void OnUseRegex(wxCommandEvent& event);
    void OnRowChanged(wxCommandEvent& event);

    GpsRegexpPageModel m_model;
    wxCheckBox* m_useRegex;
    wxCheckListBox* m_list;
    wxStaticText* m_lastUsed;
    wxCheckBox* m_checksum;
    wxStaticText* m_ggaOnlyNote;
    wxStaticText* m_warning1;
    wxStaticText* m_warning2;
    wxCheckBox* m_acceptAny;
};

class CDatumPage : public wxPanel {
public:
    static constexpr int kIdPage = 30128;
    static constexpr int kIdUseWgs84 = 1787;
    // Edit ids of the nine values, in page order.
    static constexpr int kIdEdits[9] = {1788, 1789, 1790, 1791, 1793, 1792, 1794, 1796, 29017};

    CDatumPage(wxWindow* parent, const OptionsValues& values);

    bool TransferDataToWindow() override;
    // False, with a message naming the field, when an edit holds no finite number or the
    // datum in use an ellipsoid that is none; nothing is taken then.
    bool TransferDataFromWindow() override;
    void StoreInto(OptionsValues& values) const;

private:
    void UpdateControls();

    bool m_useWgs84;
    double m_values[9];
    wxCheckBox* m_wgs84;
    wxTextCtrl* m_edits[9];
};

class CMiscSettingPage : public wxPanel {
public:
    static constexpr int kIdPage = 30129;
    static constexpr int kIdUseDefault = 1798;
    static constexpr int kIdMarker = 1810;

    CMiscSettingPage(wxWindow* parent, const OptionsValues& values);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void StoreInto(OptionsValues& values) const;

private:
    void UpdateControls();

    bool m_useDefault;
    std::string m_marker;
    wxCheckBox* m_default;
    wxTextCtrl* m_text;
};

class CRegExDlg : public wxPropertySheetDialog {
public:
    CRegExDlg(wxWindow* parent, const wxString& caption, CRegExPatternSet& patterns,
              Settings& settings);

    bool TransferDataToWindow() override;
    // OK: the pages are read (a bad number keeps the sheet open); the GPS page stores the
    // pattern ticks and GPS switches at once, the rest is kept for ApplyOptionsSheet.
    bool TransferDataFromWindow() override;

    const OptionsValues& Values() const { return m_values; }
    CGpsRegexpPage* GpsPage() const { return m_gps; }
    CDatumPage* DatumPage() const { return m_datum; }
    CMiscSettingPage* MiscPage() const { return m_misc; }

private:
    CRegExPatternSet& m_patterns;
    Settings& m_settings;
    OptionsValues m_values;
    CGpsRegexpPage* m_gps;
    CDatumPage* m_datum;
    CMiscSettingPage* m_misc;
};

// The Options command: shows the sheet over the program's pattern set and settings and
// applies it on OK. True when the user pressed OK.
bool ShowOptionsSheet(wxWindow* parent);

}  // namespace tarvex
