// The controls the coordinate-system set-up dialog and the interpolation wizard's set-up
// page share: the choice among no projection, the UTM series and the PROJ systems the
// user keeps, and the UTM parameters with their ellipsoid.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/panel.h>

#include "positioning/utm_setup.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxSpinButton;
class wxSizer;
class wxTextCtrl;

namespace tarvex {

class CUtmSetupControls : public wxPanel {
public:
    enum class Form { Dialog, Page };

    static constexpr int kIdEllipsoid = 1288;
    static constexpr int kIdMajorAxis = 1289;
    static constexpr int kIdFlattening = 1290;
    static constexpr int kIdCentralMeridian = 1287;
    static constexpr int kIdMeridianSpin = 1303;
    static constexpr int kIdScaleDialog = 1301;
    static constexpr int kIdScalePage = 31170;
    static constexpr int kIdEasting = 1292;
    static constexpr int kIdNorthing = 1291;
    static constexpr int kIdSouth = 1798;
    static constexpr int kIdChoice = 1780;
    static constexpr int kIdFindProjection = 1781;
    static constexpr int kIdRemoveSelected = 1559;
    static constexpr int kIdRemoveAll = 1782;
    static constexpr int kIdAutoset = 1412;  // dialog only

    CUtmSetupControls(wxWindow* parent, Form form);

    // The working copy: ShowValues puts it into the controls (the combo gets the two fixed
    // entries and the list); ReadControls takes it back (false, with a message naming the
    // field, when a number field holds no finite number, or, with the UTM series chosen, one
    // outside its range: central meridian -180..180, scale factor and the user's ellipsoid
    // above 0). A refused read leaves the working copy as it was.
    TUtmSetupValues values;
    void ShowValues();
    bool ReadControls();

    int Choice() const;
    void SetChoice(int choice);
    std::vector<std::string> ProjList() const;  // combo entries 2…
    void RemoveEntry(int choice);

    // Buttons.
    void FindProjection();
    void RemoveSelected();
    void RemoveAll();

    // A PROJ choice the library no longer resolves is removed with a message and the
    // choice goes back to none; false then.
    bool CheckChoice();

    // Page only: central meridian and hemisphere come from the data.
    void SetChooseFromData(bool fromData);

    void UpdateEnabling();

    // Called after the user changed the choice (the dialog checks UTM parameters).
    std::function<void()> onChoiceChanged;
    // The dialog's "Autoset projection parameters".
    std::function<void()> onAutoset;
    // Runs the Find dialog; tests replace it. True with the chosen entry after OK.
    std::function<bool(wxWindow* parent, std::string& entry)> runFindDialog;

    // The page's own buttons sit beside the shared ones.
    wxSizer* ButtonRow() const { return m_buttonRow; }

private:
    void ShowEllipsoid();
    void OnEllipsoidChanged();
    void OnUserEllipsoidEdited();

    Form m_form;
    bool m_fromData = false;
    wxChoice* m_choice;
    wxChoice* m_ellipsoid;
    wxTextCtrl* m_a;
    wxTextCtrl* m_rf;
    wxTextCtrl* m_cm;
    wxSpinButton* m_cmSpin;
    wxTextCtrl* m_scale;
    wxTextCtrl* m_easting;
    wxTextCtrl* m_northing;
    wxCheckBox* m_south;
    wxButton* m_removeSelected;
    wxButton* m_removeAll;
    wxButton* m_autoset = nullptr;
    wxSizer* m_buttonRow;
};

}  // namespace tarvex
