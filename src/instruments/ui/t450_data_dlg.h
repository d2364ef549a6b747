// "T-450 load selection": the way a T-450 console log is loaded and the gradiometer's
// sensor separation, over the T450LoadSelection model.
#pragma once

#include <wx/dialog.h>

#include "instruments/t450/t450_load_selection.h"

class wxCheckBox;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

namespace tarvex {

class CT450DataDlg : public wxDialog {
public:
    enum : int {
        kIdAutomatic = 1798,
        kIdSimpleSurvey = 1776,
        kIdModeText = 1804,
        kIdGpsText = 1805,
        kIdLoadAs = 1806,
        kIdVersion = 1807,
        kIdSeparation = 1811,
    };
    CT450DataDlg(wxWindow* parent, const T450LoadSelection& selection);

    T450LoadSelection m_model;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    void ReadControls();
    void ShowControlStates();
    void OnOk(wxCommandEvent& event);

    wxStaticText* m_modeText;
    wxStaticText* m_gpsText;
    wxStaticText* m_version;
    wxCheckBox* m_automatic;
    wxChoice* m_loadAs;
    wxCheckBox* m_simple;
    wxTextCtrl* m_separation;
};

// Installs the dialog as the question of AskT450LoadSelection.
void InstallT450LoadDialog();

}  // namespace tarvex
