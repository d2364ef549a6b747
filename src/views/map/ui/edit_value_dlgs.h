// The small dialogs in which the map's geometry edits take their values: an offset, a new
// place, a deviation, a rotation, and the two points of a line to line positions up on.
// Every field is a number within its limits; a value outside them (or no number) is
// refused with a message and the dialog stays open. Values are in displayed units.
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;
class wxSizer;

namespace tarvex {

// The largest displayed coordinate an edit field takes at 100 stored units per metre.
inline constexpr double kEditFieldLimit = 10737418.0;

// An X and Y offset ("Line Shift"); a geographic document's fields also stay within
// -180 .. 180.
class CShiftDlg : public wxDialog {
public:
    CShiftDlg(wxWindow* parent, const wxString& caption, const wxString& prompt, bool geographic);
    bool TransferDataFromWindow() override;
    wxTextCtrl* XField() const { return m_pX; }
    wxTextCtrl* YField() const { return m_pY; }
    double m_dX = 0, m_dY = 0;

private:
    wxTextCtrl* m_pX = nullptr;
    wxTextCtrl* m_pY = nullptr;
    double m_dLimit;
};

// A position's new place ("Move Position "): the heading names it, FROM shows where it is;
// in degrees X stays within -180 .. 180 and Y within -90 .. 90.
class CMoveToDlg : public wxDialog {
public:
    CMoveToDlg(wxWindow* parent, const wxString& heading, const wxString& fromX,
               const wxString& fromY, double x, double y, bool geographic);
    bool TransferDataFromWindow() override;
    wxTextCtrl* XField() const { return m_pX; }
    wxTextCtrl* YField() const { return m_pY; }
    wxString Heading() const;
    double m_dX, m_dY;

private:
    wxTextCtrl* m_pX = nullptr;
    wxTextCtrl* m_pY = nullptr;
    wxWindow* m_pHeading = nullptr;
    double m_dLimitX, m_dLimitY;
};

// The deviation at a line's or segment's first position.
class CDeviateXDialog : public wxDialog {
public:
    CDeviateXDialog(wxWindow* parent, const wxString& caption, const wxString& prompt);
    bool TransferDataFromWindow() override;
    wxTextCtrl* ValueField() const { return m_pValue; }
    double m_dValue = 0;

private:
    wxTextCtrl* m_pValue = nullptr;
};

// A rotation angle (-360 .. 360 degrees, counter-clockwise) and its origin.
class CRotateDlg : public wxDialog {
public:
    CRotateDlg(wxWindow* parent, const wxString& caption, double angle, double x, double y);
    bool TransferDataFromWindow() override;
    wxTextCtrl* AngleField() const { return m_pAngle; }
    wxTextCtrl* XField() const { return m_pX; }
    wxTextCtrl* YField() const { return m_pY; }
    double m_dAngle, m_dX, m_dY;

private:
    wxTextCtrl* m_pAngle = nullptr;
    wxTextCtrl* m_pX = nullptr;
    wxTextCtrl* m_pY = nullptr;
};

// Two different points of the line the selected positions are lined up on.
class CIntersectDlg : public wxDialog {
public:
    explicit CIntersectDlg(wxWindow* parent);
    bool TransferDataFromWindow() override;
    wxTextCtrl* Field(int i) const { return m_apFields[i]; }  // X1, Y1, X2, Y2
    double m_dX1 = 0, m_dY1 = 0, m_dX2 = 0, m_dY2 = 0;

private:
    wxTextCtrl* m_apFields[4] = {};
};

}  // namespace tarvex
