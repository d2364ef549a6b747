// "Smooth readings with spline": the smoothing degree, the channels, "Accept difference"
// and one of Preview, Accept or Remove; the opening view does the smoothing.
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "gui/spin_number_field.h"
#include "processing/transforms/spline_smoothing_choice.h"

class wxCheckBox;
class wxCheckListBox;
class wxTextCtrl;

namespace tarvex {

class CSmoothBaseStationDlg : public wxDialog {
public:
    enum {
        ID_SPIN = 1303,
        ID_CHANNELS = 1350,
        ID_SELECT_ALL = 1502,
        ID_DESELECT_ALL = 1503,
        ID_DEGREE = 1522,
        ID_PREVIEW = 1523,
        ID_ACCEPT = 1524,
        ID_REMOVE = 1525,
        ID_ACCEPT_DIFFERENCE = 1527,
    };

    // choice: the degree and the channel ticks to start with; filled in on OK.
    CSmoothBaseStationDlg(wxWindow* parent, SplineSmoothingChoice& choice,
                          const std::vector<std::string>& channelNames);

private:
    SplineSmoothingChoice ReadFields() const;
    // The typed degree into m_nDegree; false, with the field named, when it is not a whole
    // number in range.
    bool ReadDegree();
    void Finish(SplineSmoothingAction action);
    void CheckAll(bool on);

    SplineSmoothingChoice& m_choice;
    SpinNumberField* m_degree;
    int m_nDegree = 0;  // as last read from the field
    wxCheckListBox* m_channels;
    wxCheckBox* m_acceptDifference;
};

}  // namespace tarvex
