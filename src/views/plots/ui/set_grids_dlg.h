// "Set Grids": the node spacing of the contour and 3-D window in x and y, and the node count
// each spacing gives over the survey's extent (the counts may also be typed).
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

namespace tarvex {

class CSetGrids : public wxDialog {
public:
    static constexpr int kIdWidthX = 1277;
    static constexpr int kIdWidthY = 1278;
    static constexpr int kIdPointsX = 1279;
    static constexpr int kIdPointsY = 1280;

    explicit CSetGrids(wxWindow* parent);

    bool TransferDataToWindow() override;
    // False, with the range message, when a count is outside 2..300 or a width outside the
    // single-precision range.
    bool TransferDataFromWindow() override;

    // Leaving a width field: its count from the extent, or the message and the old width.
    void OnLeaveWidthX() { OnLeaveWidth(m_pWidthX, m_pPointsX, m_dExtentX, m_fWidthX); }
    void OnLeaveWidthY() { OnLeaveWidth(m_pWidthY, m_pPointsY, m_dExtentY, m_fWidthY); }

    double m_dExtentX = 0.0;
    double m_dExtentY = 0.0;
    int m_nPointsX = 100;
    int m_nPointsY = 100;
    float m_fWidthX = 1.0f;
    float m_fWidthY = 1.0f;

    wxTextCtrl* WidthX() const { return m_pWidthX; }
    wxTextCtrl* WidthY() const { return m_pWidthY; }
    wxTextCtrl* PointsX() const { return m_pPointsX; }
    wxTextCtrl* PointsY() const { return m_pPointsY; }

private:
    void OnLeaveWidth(wxTextCtrl* widthEdit, wxTextCtrl* pointsEdit, double extent, float& width);

    wxTextCtrl* m_pWidthX = nullptr;
    wxTextCtrl* m_pWidthY = nullptr;
    wxTextCtrl* m_pPointsX = nullptr;
    wxTextCtrl* m_pPointsY = nullptr;
};

}  // namespace tarvex
