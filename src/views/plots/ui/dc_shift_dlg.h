// "Linear transformation between flags 1 & 2": offset and scale, the channels to apply
// them to, Apply (the dialog stays open), Undo, "Accept as final resut" and Close.
// The logic lives in ChannelShift; this window shows it.
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "processing/transforms/channel_shift.h"

class wxButton;
class wxCheckBox;
class wxListBox;
class wxTextCtrl;

namespace tarvex {

class CDCShiftDlg : public wxDialog {
public:
    enum {
        // Apply has an id of its own: with the standard OK id the framework would end the
        // dialog, and this one stays open to apply again.
        ID_APPLY = 1001,
        ID_SCALE = 1301,
        ID_CHANNELS = 1350,
        ID_OFFSET = 1390,
        ID_UNDO = 1500,
        ID_ACCEPT_FINAL = 1501,
    };

    CDCShiftDlg(wxWindow* parent, ChannelShift& shift,
                const std::vector<std::string>& channelNames);

private:
    bool ReadFields();
    void UpdateControls();
    void OnApply(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnAcceptFinal(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);

    ChannelShift& m_shift;
    wxTextCtrl* m_offset;
    wxTextCtrl* m_scale;
    wxListBox* m_channels;
    wxCheckBox* m_acceptFinal;
    wxButton* m_apply;
    wxButton* m_undo;
};

}  // namespace tarvex
