// "Scale data channel": one channel, a scale and a bias; the opening view then applies
// new = scale * old + bias * 1000 to that channel over its plotted stretch.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>

class wxChoice;
class wxTextCtrl;

namespace tarvex {

class CScaleDataChannelDlg : public wxDialog {
public:
    enum { ID_SCALE = 1301, ID_CHANNEL = 1528, ID_BIAS = 1530 };

    CScaleDataChannelDlg(wxWindow* parent, const std::vector<std::string>& channelNames,
                         int channel = 0, double scale = 1.0, double bias = 0.0);

    // Asked on OK with the chosen channel, scale and bias: a non-empty answer is shown and
    // the dialog stays open, so a scaling the readings cannot take is never applied.
    using Check = std::function<std::string(int channel, double scale, double bias)>;
    void SetCheck(Check check) { m_check = std::move(check); }

    int channel() const { return m_channelIndex; }
    double scale() const { return m_scaleValue; }
    double bias() const { return m_biasValue; }

private:
    void OnOk(wxCommandEvent& event);

    wxChoice* m_channel;
    wxTextCtrl* m_scale;
    wxTextCtrl* m_bias;
    int m_channelIndex;
    double m_scaleValue;
    double m_biasValue;
    Check m_check;
};

}  // namespace tarvex
