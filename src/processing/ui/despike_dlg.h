// "Despike Setup": peak threshold and maximum spike readings, with Apply, Undo and Close.
// The logic lives in DespikeSetup; this window shows it.
#pragma once

#include <wx/dialog.h>

#include "processing/filters/despike_setup.h"

class wxButton;
class wxTextCtrl;

namespace tarvex {

class CDespikeDlg : public wxDialog {
public:
    enum {
        ID_APPLY = 1245,
        ID_UNDO = 1246,
        ID_PEAK_THRESHOLD = 1247,
        ID_MAX_SPIKE_READINGS = 1407,
        ID_SPIN = 1409,
        ID_CLOSE = 1448,
    };

    CDespikeDlg(wxWindow* parent, DespikeSetup& setup);

private:
    void ReadFields();
    void UpdateButtons();
    void OnApply(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);

    DespikeSetup& m_setup;
    wxTextCtrl* m_threshold;
    wxTextCtrl* m_maxSpike;
    wxButton* m_apply;
    wxButton* m_undo;
};

}  // namespace tarvex
