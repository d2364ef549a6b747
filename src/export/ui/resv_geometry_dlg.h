// "Resivane Geometry": the list of the resistivity lines' array geometries. The user adds,
// edits and deletes geometries and marks the lines a plot or export is to use; OK writes
// the geometries back as the document's line notes and hands back the marked lines.
//
// Use: construct, set the flags and values, ShowModal(); on wxID_OK read m_choice,
// m_dSampleInterval and m_bLog10. A caller that wants the list as it was left (marks and
// unsaved edits included) next time sets m_bFreeRows = 0 and keeps m_aKeep between runs.
#pragma once

#include <vector>

#include <wx/dialog.h>

#include "export/resistivity/geometry_rows.h"

class wxListCtrl;
class wxChoice;

namespace tarvex {

class SurveyDoc;

class CResvGeomtryDlg : public wxDialog {
public:
    enum : int {
        kIdList = 1350,
        kIdSortBy = 1418,
        kIdAdd = 1299,
        kIdEdit = 1421,
        kIdDelete = 1300,
        kIdMark = 1428,
        kIdUnMark = 1429,
        kIdToggleAll = 1671,
        kIdLog10 = 1432,
        kIdPicture = 1496,
        kIdSampleInterval = 1587,
    };

    CResvGeomtryDlg(wxWindow* parent, SurveyDoc& doc);
    ~CResvGeomtryDlg() override;

    // Caller flags (all 1 by default): hide the "Use log10 scale" box; marking a row selects
    // its line's positions on the map; the rows are dropped on closing (0: they go to m_aKeep).
    int m_bHideLog10 = 1;
    int m_bSelectPositions = 1;
    int m_bFreeRows = 1;
    // Rows to show again instead of reading the notes (taken when the list opens).
    std::vector<TGeometryRow> m_aKeep;
    int m_bLog10 = 0;
    double m_dSampleInterval = 0.0;  // callers load the document's interval
    // The marked lines, after OK.
    GeometryChoice m_choice;

    // Fills the list (ShowModal does it; tests that drive the dialog unshown call it).
    void Populate();
    int ShowModal() override;

    // The actions of the buttons, on the selected rows.
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnMark(int on);
    void OnToggleAll();
    void OnDoubleClick();
    // OK: validates the interval, writes the notes, closes with wxID_OK. False when the
    // dialog stays open.
    bool OnOkButton();

    GeometryRowModel& model() { return m_model; }
    wxListCtrl* list() const { return m_list; }
    // List rows that are selected, in list order.
    std::vector<int> SelectedRows() const;

private:
    void CreateControls();
    void FillList();
    void WriteRow(int row);
    // Every column as wide as its title and cells, after the cells changed.
    void FitColumns();
    void UpdateButtons();
    void SortAndShow();
    void ReleaseRows();
    void CloseWith(int code);

    SurveyDoc& m_doc;
    GeometryRowModel m_model;
    wxListCtrl* m_list = nullptr;
    wxChoice* m_sortBy = nullptr;
    bool m_released = false;
};

// Survey Setup > EM Geometry: the list only to edit the geometry; OK keeps the sample
// interval in the document and as the program's default.
void OnEmGeometry(SurveyDoc& doc, wxWindow* parent);

}  // namespace tarvex
