// How a T-450 console log is loaded: the way the log test proposes (survey, base station or
// gradiometer; GPS or mark positions; GPS or console time), which the user confirms or
// changes, with the gradiometer's sensor separation. The model behind "T-450 load
// selection"; the dialog only shows it.
#pragma once

#include <functional>
#include <string>

namespace tarvex {

struct T450Detection;

// The ten ways, in the order of the "Load data as:" list.
extern const char* const kT450LoadTexts[10];

class T450LoadSelection {
public:
    // Set by the caller.
    int m_nDetectedMode = -1;  // -1 mixed or not determined, 0 survey, 1 base station
    int m_nGpsStatus = -1;     // -1 mixed, 0 off, 1 on
    int m_bGradiometer = 0;    // the proposal; recomputed by Ok()
    std::string m_strVersion;
    double m_dSeparation = 0;

    std::string m_strModeText = "Survey and Base station MIXED";
    std::string m_strGpsText = "GPS MIXED";
    int m_bAutomatic = 0;
    int m_nLoadIndex = 0;
    int m_bSimpleSurvey = 0;

    // Control states.
    bool m_bIndexEnabled = true;
    bool m_bSimpleEnabled = true;
    bool m_bSeparationEnabled = true;

    // The proposal from what the log test found.
    void ApplyDetection();
    void UpdateControls();
    // Gradiometer loads are the last four ways.
    void Ok();
};

// Shows the load selection; false on Cancel. Without a dialog installed the proposal stands.
using T450LoadQuestion = std::function<bool(T450LoadSelection& selection)>;
T450LoadQuestion& T450LoadDialog();

// Asks how to load the log (the separation comes from and goes back to the gradiometer
// setting): the detection with the chosen variant, or variant 10 when the user cancelled.
T450Detection AskT450LoadSelection(const T450Detection& detected, const std::string& version);

}  // namespace tarvex
