// "GPS correction": the clock differences of a correction file paired with a dump, and
// whether its lookup follows day changes.
#pragma once

#include <wx/dialog.h>

#include "gui/spin_number_field.h"

class wxCheckBox;
class wxSpinButton;
class wxTextCtrl;

namespace tarvex {

struct GpsCorrectionRequest;

class CGpsCorreDlg : public wxDialog {
public:
    static constexpr int kIdFileName = 1414;
    static constexpr int kIdHours = 1415;
    static constexpr int kIdSeconds = 1416;
    static constexpr int kIdHoursSpin = 1303;
    static constexpr int kIdSecondsSpin = 1344;
    static constexpr int kIdNoDayChange = 1449;

    CGpsCorreDlg(wxWindow* parent, const GpsCorrectionRequest& request);

    bool TransferDataToWindow() override;
    // False, with a message, when a field holds no integer.
    bool TransferDataFromWindow() override;

    int m_nHours = 0;
    int m_nSeconds = 0;
    int m_bNoDayChange = 0;

    SpinNumberField* m_hours;
    SpinNumberField* m_seconds;
    wxSpinButton* m_hoursSpin;
    wxSpinButton* m_secondsSpin;
    wxCheckBox* m_noDayChange;
};

// Fills the document's correction-table slots: the table reader and this dialog.
void InstallGpsCorrection();

}  // namespace tarvex
