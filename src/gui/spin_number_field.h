// Where a dialog would have a spin box: a text field for a number within a range. A spin box
// brings whatever is typed into it within its range as it loses the focus ("12abc" becomes
// 12, "1e999" its maximum), before a dialog can see the text, so a field of this kind keeps
// the text as typed and reads it through the guarded reader of dialog_range.h: text that is
// not wholly a finite number, a fraction where a whole number is wanted and values outside
// the range are refused with the field named. Up and Down step the value within the range, as
// a spin box's arrows do.
#pragma once

#include <wx/textctrl.h>

namespace tarvex {

class SpinNumberField : public wxTextCtrl {
public:
    // A field of whole numbers from `low` to `high`.
    SpinNumberField(wxWindow* parent, wxWindowID id, int low, int high, int value,
                    const wxSize& size = wxDefaultSize);
    // A field of numbers from `low` to `high`, stepped by `step`.
    SpinNumberField(wxWindow* parent, wxWindowID id, double low, double high, double value,
                    double step, const wxSize& size = wxDefaultSize);

    // Shows the value as a field shows numbers (without the events of a change).
    void SetNumber(double value);
    void SetRange(double low, double high);
    double Low() const { return m_low; }
    double High() const { return m_high; }

    // The typed whole number within the range; else the user is told which field wants what,
    // the field takes the focus, and false. The field's text is kept as typed either way.
    bool Read(int& value);
    // The typed number within the range, likewise.
    bool Read(double& value);

private:
    wxString TextOf(double value) const;
    void Step(int steps);

    double m_low, m_high, m_step;
    bool m_whole;
};

}  // namespace tarvex
