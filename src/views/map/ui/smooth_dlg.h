// Gps > Smooth position: the modeless window listing every line with how its track is to
// be smoothed, with the small dialogs its button and column headers open.
#pragma once

#include <functional>
#include <string>

#include <wx/dialog.h>

#include "gui/spin_number_field.h"

class wxButton;
class wxCheckBox;
class wxListCtrl;
class wxListEvent;
class wxRadioButton;
class wxTextCtrl;

namespace tarvex {

class SurveyDoc;

// "Smooth parameters for %s": one line's settings as the row shows them.
class CSetLineSmooth : public wxDialog {
public:
    CSetLineSmooth(wxWindow* parent, const wxString& lineText);

    bool m_bSmoothI = true, m_bDespike = false, m_bSmoothII = false;
    double m_dParameterI = 4, m_dJump = 10, m_dParameterII = 2;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    wxCheckBox *m_smoothI, *m_despike, *m_smoothII;
    SpinNumberField *m_parameterI, *m_parameterII;
    wxTextCtrl* m_jump;
};

// The values a line's smoothing takes: a smoothing degree (the factor is 10 to its minus),
// and a jump, the distance past which a point counts as a spike (0 would make every point
// one).
inline constexpr double kLeastSmoothDegree = -20, kMostSmoothDegree = 20;
inline constexpr double kMostSmoothJump = 1e8;

// "Set parameter fo all lines": one value for a whole column, a jump or a degree.
class CSetParameterDlg : public wxDialog {
public:
    explicit CSetParameterDlg(wxWindow* parent, bool jump = false);
    double m_dParameter = 1;
    const bool m_bJump;
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    SpinNumberField* m_parameter;
};

// "Apply to all": Yes (0) or No (1) for a whole column.
class CYesToAll : public wxDialog {
public:
    explicit CYesToAll(wxWindow* parent);
    int m_nChoice = 0;
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    wxRadioButton *m_yes, *m_no;
};

class CSmoothDlg : public wxDialog {
public:
    static constexpr int kIdList = 1315;
    static constexpr int kIdChange = 1323;
    static constexpr int kIdSmooth = 1324;

    // What the window asks of the map that opened it.
    struct Actions {
        std::function<void()> load;  // reload the points, compute, redraw
        // Write the smoothed places into the positions; false keeps the window open (the
        // points were smoothed again because the positions changed since).
        std::function<bool()> apply;
        std::function<void()> end;  // the window goes
    };

    CSmoothDlg(wxWindow* parent, SurveyDoc& doc, Actions actions);

    // The rows, the last line first.
    void FillList();
    // Widens the columns to their titles and cells after the texts change.
    void FitColumns();
    void ChangeLineParameters();
    void HeaderClicked(int column);
    void SmoothNow();
    void CloseWindow(bool apply);
    // The map goes first: the window forgets it and goes too.
    void Detach();

    wxListCtrl* m_list;
    wxButton* m_apply;

private:
    SurveyDoc* m_pDoc;
    Actions m_actions;
};

}  // namespace tarvex
