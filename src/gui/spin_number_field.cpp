#include "gui/spin_number_field.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "gui/dialog_helpers.h"
#include "platform/dialog_number_text.h"

namespace tarvex {

SpinNumberField::SpinNumberField(wxWindow* parent, wxWindowID id, int low, int high, int value,
                                 const wxSize& size)
    : SpinNumberField(parent, id, low, high, value, 1.0, size) {
    m_whole = true;
    SetNumber(value);
}

SpinNumberField::SpinNumberField(wxWindow* parent, wxWindowID id, double low, double high,
                                 double value, double step, const wxSize& size)
    : wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, size),
      m_low(low),
      m_high(high),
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

void SpinNumberField::SetRange(double low, double high) {
    m_low = low;
    m_high = high;
}

bool SpinNumberField::Read(int& value) {
    return ReadRangedInt(this, static_cast<int>(m_low), static_cast<int>(m_high), value);
}

bool SpinNumberField::Read(double& value) { return ReadRangedDouble(this, m_low, m_high, value); }

// Text that is no number is left for the reader to refuse; a number steps from where it is.
void SpinNumberField::Step(int steps) {
    const std::optional<double> now = ParseWholeNumber(GetValue().utf8_string());
    if (!now) return;
    // SetValue, not ChangeValue: a dialog that follows the field (a preview) sees the step.
    SetValue(TextOf(std::clamp(*now + steps * m_step, m_low, m_high)));
    SetInsertionPointEnd();
}

}  // namespace tarvex
