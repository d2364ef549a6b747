#include "gui/spin_number_field.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <wx/sizer.h>
#include <wx/spinbutt.h>

#include "gui/dialog_helpers.h"
#include "platform/dialog_number_text.h"

namespace tarvex {
namespace {

// The arrows tell only which way was clicked; the number is the field's. They hold no value
// of their own worth keeping, so they rest in the middle of a range no press reaches.
//
// Their handler neither refuses the native step nor sets the arrows' position: under GTK the
// step arrives inside the emission of the adjustment's "value-changed", which does not
// recurse; a position set from within it (which is what refusing the step does) makes GTK
// emit again once the handler returns, the handler answers the new step by setting the
// position back, and the pair goes on for ever, one click freezing the program. The arrows
// are brought back to the middle afterwards, outside the emission, with their events off.
class StepArrows : public wxSpinButton {
public:
    StepArrows(wxWindow* parent, wxWindowID id, std::function<void(int)> step)
        : wxSpinButton(parent, id, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL),
          m_step(std::move(step)) {
        SetRange(-kRestRange, kRestRange);
        SetValue(0);
        Bind(wxEVT_SPIN_UP, [this](wxSpinEvent&) { Arrow(+1); });
        Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent&) { Arrow(-1); });
    }

private:
    static constexpr int kRestRange = 1000000;

    void Arrow(int direction) {
        m_step(direction);
        if (m_backToRest) return;
        m_backToRest = true;
        CallAfter([this] {
            m_backToRest = false;
            SetValue(0);
        });
    }

    std::function<void(int)> m_step;
    bool m_backToRest = false;
};

}  // namespace

SpinNumberField::SpinNumberField(wxWindow* parent, wxWindowID id, int low, int high, int value,
                                 const wxSize& size)
    : SpinNumberField(parent, id, low, high, value, 1.0, size) {
    m_whole = true;
    SetNumber(value);
}

SpinNumberField::SpinNumberField(wxWindow* parent, wxWindowID id, double low, double high,
                                 double value, double step, const wxSize& size)
    : SpinNumberField(parent, id, FieldRange{low, high}, value, step, size) {}

SpinNumberField::SpinNumberField(wxWindow* parent, wxWindowID id, FieldRange range, double value,
                                 double step, const wxSize& size)
    : wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, size),
      m_range(range),
      m_step(step),
      m_whole(false) {
    SetNumber(value);
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        switch (event.GetKeyCode()) {
            case WXK_UP:
                Step(1);
                break;
            case WXK_DOWN:
                Step(-1);
                break;
            case WXK_PAGEUP:
                Step(10);
                break;
            case WXK_PAGEDOWN:
                Step(-10);
                break;
            default:
                event.Skip();
        }
    });
}

wxString SpinNumberField::TextOf(double value) const {
    return m_whole ? wxString::Format("%lld", std::llround(value)) : NumberText(value);
}

void SpinNumberField::SetNumber(double value) { ChangeValue(TextOf(value)); }

bool SpinNumberField::Read(int& value) {
    wxTextCtrl* field = this;
    return ReadRangedInt(field, static_cast<int>(m_range.low), static_cast<int>(m_range.high),
                         value);
}

bool SpinNumberField::Read(double& value) {
    wxTextCtrl* field = this;
    if (!m_range.aboveLow) return ReadRangedDouble(field, m_range.low, m_range.high, value);
    return ReadRangedNumberField(field, FieldLabel(this).utf8_string().c_str(), m_range, value);
}

bool SpinNumberField::Read(const char* name, double& value) {
    wxTextCtrl* field = this;
    return ReadRangedNumberField(field, name, m_range, value);
}

wxSpinButton* SpinNumberField::AddArrows(wxSizer* sizer, wxWindowID id, int flag, int border) {
    m_arrows = new StepArrows(GetParent(), id, [this](int direction) { Step(direction); });
    m_arrows->Enable(IsEnabled());
    m_arrows->Show(IsShown());
    sizer->Add(m_arrows, 0, flag, border);
    return m_arrows;
}

void SpinNumberField::SetStepRule(std::function<double(double, int)> rule) {
    m_stepRule = std::move(rule);
}

bool SpinNumberField::Enable(bool enable) {
    if (m_arrows) m_arrows->Enable(enable);
    return wxTextCtrl::Enable(enable);
}

bool SpinNumberField::Show(bool show) {
    if (m_arrows) m_arrows->Show(show);
    return wxTextCtrl::Show(show);
}

// Text that is no number is left for the reader to refuse; a number steps from where it is,
// and one outside the range comes into it. A greyed field is not the user's to change.
void SpinNumberField::Step(int steps) {
    if (!IsEnabled() || !IsEditable()) return;
    const std::optional<double> now = ParseWholeNumber(GetValue().utf8_string());
    if (!now) return;
    const double wanted = m_stepRule ? m_stepRule(*now, steps) : *now + steps * m_step;
    const double next = IntoRange(wanted);
    // SetValue, not ChangeValue: a dialog that follows the field (a preview) sees the step.
    SetValue(TextOf(next));
    SetInsertionPointEnd();
}

// The nearest number the field takes; where the low bound itself is left out, the first step
// above it.
double SpinNumberField::IntoRange(double wanted) const {
    const double within = std::clamp(wanted, m_range.low, m_range.high);
    if (!m_range.aboveLow || within > m_range.low) return within;
    return std::min((std::floor(m_range.low / m_step) + 1) * m_step, m_range.high);
}

}  // namespace tarvex
