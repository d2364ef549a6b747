// "Local / Global Coordinate Transformation": the reference points of the transform from
// local survey coordinates to global ones, the fitted solution and each point's misfit.
// Points are typed one by one or read from a points file, and may be saved to one.
#pragma once

#include <array>
#include <functional>
#include <string>

#include <wx/dialog.h>

#include "positioning/transforms/coordinate_transform.h"

class wxCheckBox;
class wxListCtrl;
class wxTextCtrl;

namespace tarvex {

class CGlobalLocalPointsDlg : public wxDialog {
public:
    static constexpr int kIdList = 1350;
    static constexpr int kIdRemoveAll = 1533;
    static constexpr int kIdAddPoint = 1617;
    static constexpr int kIdRemovePoints = 1618;
    static constexpr int kIdModifyPoint = 1619;
    static constexpr int kIdSolution = 1622;
    static constexpr int kIdLatLon = 1625;
    static constexpr int kIdSavePoints = 31011;
    static constexpr int kIdLoadPoints = 31012;

    explicit CGlobalLocalPointsDlg(wxWindow* parent);

    std::string m_strPointsFile;
    int m_bLatLon = 0;

    const CCoordinateTransform& Transform() const { return m_transform; }
    wxListCtrl* List() const { return m_list; }
    wxString SolutionText() const;

    // The buttons' work, callable without a click.
    void AddPoint();
    void ModifyPoint();
    void RemovePoints();
    void RemoveAll();
    void SavePoints();
    void LoadPoints();
    void OnLatLonChanged();
    // OK: asks to save an unsaved list first; false when the dialog stays open.
    bool ConfirmClose();

    // The point editor ("New Reference Point"); tests replace it. Gets the four fields
    // (global X, global Y, local X, local Y) and the title, true on OK.
    std::function<bool(std::array<wxString, 4>& fields, const wxString& title)> m_editPoint;
    // The file dialogs; tests replace them. The chosen path, or "" when cancelled.
    std::function<std::string(bool save, const std::string& current)> m_chooseFile;

    // Opening: reads the last points file (quietly) and shows the members.
    bool TransferDataToWindow() override;

private:
    void ReadPoints(const std::string& path, bool quiet);
    void RefitAndShow();
    void UpdateButtons();
    void Renumber();

    CCoordinateTransform m_transform;
    int m_bListModified = 0;
    wxString m_strSolutionInfo;
    wxListCtrl* m_list = nullptr;
    wxTextCtrl* m_solution = nullptr;
    wxCheckBox* m_latLon = nullptr;
};

// "New Reference Point": the global and local coordinates of one point, as text.
class CReferencePointDlg : public wxDialog {
public:
    CReferencePointDlg(wxWindow* parent, const std::array<wxString, 4>& fields,
                       const wxString& title);
    std::array<wxString, 4> Fields() const;

private:
    std::array<wxTextCtrl*, 4> m_edits{};
};

}  // namespace tarvex
