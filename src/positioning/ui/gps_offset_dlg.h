// "GPS Offset Setup": the GPS clock bias and the points looked at to find the direction of
// motion, with "Multiple Positions Setup" for the named sensor offsets and their towing.
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "settings/additional_shift.h"

class wxButton;
class wxChoice;
class wxListBox;
class wxTextCtrl;

namespace tarvex {

struct PositioningSettings;
class SurveyDoc;

class CMultPositionsDlg : public wxDialog {
public:
    static constexpr int kIdList = 1295;
    static constexpr int kIdX = 1296;
    static constexpr int kIdY = 1297;
    static constexpr int kIdName = 1298;
    static constexpr int kIdZ = 1304;
    static constexpr int kIdAdd = 1299;
    static constexpr int kIdDelete = 1300;
    static constexpr int kIdDragMode = 1331;
    static constexpr int kIdDragDistance = 1332;
    static constexpr int kIdLineLaybacks = 1710;

    // The list starts from the settings' offsets; OK replaces them.
    CMultPositionsDlg(wxWindow* parent, PositioningSettings& settings);

    std::string m_strName;
    double m_dX = 0, m_dY = 0, m_dZ = 0;
    int m_nSelection = -1;
    double m_dDragDistance = 0;
    int m_nDragMode = 0;

    wxListBox* m_list;
    wxTextCtrl *m_name, *m_x, *m_y, *m_z, *m_dragDistance;
    wxChoice* m_dragMode;
    wxButton* m_lineLaybacks;
    // The survey whose line laybacks "Line laybacks..." edits; null: the button stays greyed.
    SurveyDoc* m_pDocument = nullptr;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void Add();
    void DeleteSelected();
    void Select(int index);
    void DragModeChanged();
    // "Line laybacks...": the document's line table, put back unless it ends with OK.
    void EditLaybacks();

private:
    void OnOk(wxCommandEvent& event);
    PositioningSettings& m_settings;
};

class CGpsOffsetDlg : public wxDialog {
public:
    static constexpr int kIdClockBias = 1270;
    static constexpr int kIdLookBack = 1271;
    static constexpr int kIdLookForward = 1283;
    static constexpr int kIdMultipleOffsets = 1285;

    CGpsOffsetDlg(wxWindow* parent, PositioningSettings& settings);

    double m_dClockBias = 0;  // seconds
    int m_nLookBack = 2;
    int m_nLookForward = 2;
    int m_bTrackDirection = 0;
    double m_adOffsets[5] = {};
    double m_dReferenceX = 0, m_dReferenceY = 0;
    SurveyDoc* m_pDocument = nullptr;

    wxTextCtrl *m_clockBias, *m_lookBack, *m_lookForward;

    bool TransferDataToWindow() override;
    // Refuses point counts outside 2 to 9999 with the range message.
    bool TransferDataFromWindow() override;

    // "Multiple offsets setup...": the document's offsets through the list dialog.
    void OnMultipleOffsets();

private:
    PositioningSettings& m_settings;
};

}  // namespace tarvex
