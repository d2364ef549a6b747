// Where a dialog would have a spin box: a text field for a number within a range. A spin box
// brings whatever is typed into it within its range as it loses the focus ("12abc" becomes
// 12, "1e999" its maximum), before a dialog can see the text, so a field of this kind keeps
// the text as typed and reads it through the guarded reader of dialog_range.h: text that is
// not wholly a finite number, a fraction where a whole number is wanted and values outside
// the range are refused with the field named. Up and Down step the value within the range, as
// a spin box's arrows do, and so do the arrows the field may have beside it. The field has
// one range: what it reads is what its arrows step within, so the two cannot differ.
#pragma once

#include <functional>

#include <wx/textctrl.h>

#include "gui/dialog_range.h"

class wxSizer;
class wxSpinButton;

namespace tarvex {

class SpinNumberField : public wxTextCtrl {
public:
    // A field of whole numbers from `low` to `high`.
    SpinNumberField(wxWindow* parent, wxWindowID id, int low, int high, int value,
                    const wxSize& size = wxDefaultSize);
    // A field of numbers from `low` to `high`, stepped by `step`.
    SpinNumberField(wxWindow* parent, wxWindowID id, double low, double high, double value,
                    double step, const wxSize& size = wxDefaultSize);
    // A field of numbers within `range` (which may leave its low bound out), stepped by `step`.
    SpinNumberField(wxWindow* parent, wxWindowID id, FieldRange range, double value, double step,
                    const wxSize& size = wxDefaultSize);

    // Shows the value as a field shows numbers (without the events of a change).
    void SetNumber(double value);
    double Low() const { return m_range.low; }
    double High() const { return m_range.high; }

    // The typed whole number within the range; else the user is told which field wants what,
    // the field takes the focus, and false. The field's text is kept as typed either way.
    bool Read(int& value);
    // The typed number within the range, likewise.
    bool Read(double& value);
    // The typed number within the range, read for a dialog that names the field itself.
    bool Read(const char* name, double& value);

    // Up and down arrows beside the field, added to `sizer` next (so after the field): each
    // click steps the number the field shows once, a held press repeats, as Up and Down do.
    // They are greyed, shown and hidden with the field. The only arrows a dialog has: their
    // events are the field's business, never the dialog's.
    wxSpinButton* AddArrows(wxSizer* sizer, wxWindowID id = wxID_ANY, int flag = wxEXPAND,
                            int border = 0);
    // Where a step goes from the typed number in `direction` (+1 or -1): a count that steps
    // faster while the arrow is held, say. By default the field's step; either way the
    // result keeps to the range.
    void SetStepRule(std::function<double(double typed, int direction)> rule);

    // The arrows follow the field.
    bool Enable(bool enable = true) override;
    bool Show(bool show = true) override;

private:
    wxString TextOf(double value) const;
    void Step(int steps);
    double IntoRange(double wanted) const;

    FieldRange m_range;
    double m_step;
    bool m_whole;
    wxSpinButton* m_arrows = nullptr;
    std::function<double(double, int)> m_stepRule;
};

// A number field is read with its own range (SpinNumberField::Read), never with another one the
// arrows would not keep to.
bool ReadRangedInt(SpinNumberField*, int, int, int&) = delete;
bool ReadRangedDouble(SpinNumberField*, double, double, double&) = delete;
bool ReadRangedNumberField(SpinNumberField*, const char*, FieldRange, double&) = delete;

}  // namespace tarvex
