/*
 * Turns what the log test found into a load number from 0 to 9. The findings are copied into a
 * selection, which the installed dialog settles or, without one, ApplyDetection and then Ok. The
 * gradiometer flag comes in as a proposal and Ok derives it again from the chosen load, so Ok must
 * run before the selection is read back.
 */
#include "instruments/t450/t450_load_selection.h"

#include "instruments/t450/t450_detection.h"
#include "settings/instrument_file_settings.h"

namespace tarvex {

// The position in this list is the load number itself, so the index tests below depend on this
// order.
const char* const kT450LoadTexts[10] = {
    "Survey mode:       GPS positions & GPS time",
    "Survey mode:       GPS positions & console time",
    "Survey mode:       Mark positions  & GPS time",
    "Survey mode:       Mark positions & console time",
    "Base station mode:  Data &  GPS time",
    "Base station mode:  Data &  Console time",
    "Gradiometer mode:   GPS positions & GPS time",
    "Gradiometer mode:   GPS positions & console time",
    "Gradiometer mode:   Mark positions  & GPS time",
    "Gradiometer mode:   Mark positions & console time",
};

namespace {

bool IsGradiometerIndex(int index) { return index >= 6 && index <= 9; }
bool IsMarkPositionIndex(int index) { return index == 2 || index == 3 || index == 8 || index == 9; }

}  // namespace

void T450LoadSelection::ApplyDetection() {
    if (m_nDetectedMode == 0) m_strModeText = m_bGradiometer ? "GRADIOMETER SURVEY" : "SURVEY";
    if (m_nDetectedMode == 1) {
        m_strModeText = "BASE STATION";
        m_bAutomatic = 1;
        m_bSimpleSurvey = 0;
        // Loads 4 and 5 lie outside 6-9, so Ok clears a gradiometer flag found in a base station
        // log.
        m_nLoadIndex = m_nGpsStatus == 1 ? 4 : 5;
    }
    if (m_nDetectedMode == -1 || m_nDetectedMode == 0) {
        m_bAutomatic = 1;
        if (m_nGpsStatus == 1) {
            m_nLoadIndex = m_bGradiometer ? 6 : 0;
            m_bSimpleSurvey = 0;
        } else {
            // Mixed GPS counts as no GPS: status -1 with a single sensor gives load 3 as a simple
            // survey, where status 1 gives load 0.
            m_nLoadIndex = m_bGradiometer ? 9 : 3;
            m_bSimpleSurvey = 1;
        }
    }
    if (m_nGpsStatus == 0) m_strGpsText = "GPS OFF";
    if (m_nGpsStatus == 1) m_strGpsText = "GPS ON";
}

void T450LoadSelection::UpdateControls() {
    if (m_bAutomatic) {
        m_bIndexEnabled = false;
        m_bSimpleEnabled = false;
        if (!m_bGradiometer) {
            m_bSeparationEnabled = false;
            return;
        }
    } else {
        m_bIndexEnabled = true;
        m_bSimpleEnabled = IsMarkPositionIndex(m_nLoadIndex);
        // The simple flag follows the load whatever it was before: load 3 sets it, load 0 clears
        // it.
        m_bSimpleSurvey = m_bSimpleEnabled ? 1 : 0;
    }
    m_bSeparationEnabled = IsGradiometerIndex(m_nLoadIndex);
}

void T450LoadSelection::Ok() { m_bGradiometer = IsGradiometerIndex(m_nLoadIndex) ? 1 : 0; }

T450LoadQuestion& T450LoadDialog() {
    static T450LoadQuestion question;
    return question;
}

T450Detection AskT450LoadSelection(const T450Detection& detected, const std::string& version) {
    T450LoadSelection selection;
    selection.m_nDetectedMode = detected.mode;
    selection.m_nGpsStatus = detected.gps;
    selection.m_bGradiometer = detected.gradiometer;
    selection.m_strVersion = version;
    selection.m_dSeparation = AppInstrumentFileSettings().m_dGradSeparation;
    T450Detection chosen = detected;
    if (!T450LoadDialog()) {  // no one to ask: the proposal stands
        selection.ApplyDetection();
        selection.Ok();
    } else if (!T450LoadDialog()(selection)) {
        chosen.variant = 10;
        return chosen;
    }
    // Stored only past the cancel return, so Cancel leaves the separation setting as it was.
    AppInstrumentFileSettings().m_dGradSeparation = selection.m_dSeparation;
    chosen.variant = selection.m_nLoadIndex;
    chosen.loadAsSimple = selection.m_bSimpleSurvey;
    chosen.gradiometer = selection.m_bGradiometer;
    return chosen;
}

}  // namespace tarvex
