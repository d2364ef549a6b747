#include "gui/dialog_range.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/dialog_number_text.h"
#include "platform/message_box.h"

namespace tarvex {

namespace {

wxString CleanLabel(wxString label) {
    label.Replace("\n", " ");
    label.Trim(true).Trim(false);
    while (label.EndsWith(":") || label.EndsWith("=")) label.RemoveLast().Trim(true);
    return label;
}

wxString TextOf(const wxSizerItem* item) {
    if (!item || !item->IsWindow()) return {};
    if (auto* text = dynamic_cast<const wxStaticText*>(item->GetWindow()))
        return CleanLabel(text->GetLabelText());
    return {};
}

// Where a window or a sizer sits in the sizers beneath `root`.
struct Place {
    const wxSizer* sizer = nullptr;
    size_t index = 0;
};

Place FindPlace(const wxSizer* root, const wxWindow* window, const wxSizer* sizer) {
    if (!root) return {};
    size_t index = 0;
    for (const wxSizerItem* item : root->GetChildren()) {
        if ((window && item->IsWindow() && item->GetWindow() == window) ||
            (sizer && item->IsSizer() && item->GetSizer() == sizer))
            return {root, index};
        if (item->IsSizer())
            if (Place inner = FindPlace(item->GetSizer(), window, sizer); inner.sizer) return inner;
        ++index;
    }
    return {};
}

// The label of a cell: in a grid of fields the row's label and the column's heading
// ("Width X") when the grid has headings over its columns, else the label just before.
wxString LabelAt(const Place& place) {
    const wxSizerItemList& items = place.sizer->GetChildren();
    const std::vector<const wxSizerItem*> cells(items.begin(), items.end());
    const size_t at = place.index;
    const wxString before = at > 0 ? TextOf(cells[at - 1]) : wxString();
    auto* grid = dynamic_cast<const wxGridSizer*>(place.sizer);
    if (!grid) return before;
    const size_t columns = static_cast<size_t>(std::max(1, grid->GetEffectiveColsCount()));
    const size_t column = at % columns;
    const wxString row = column > 0 ? TextOf(cells[at - column]) : wxString();
    // Headings: the top row labels the columns, above an empty corner or over fields
    // that have no label of their own in their row.
    const bool headed = at >= columns && !TextOf(cells[column]).empty() &&
                        (TextOf(cells[0]).empty() || row.empty());
    const wxString heading = headed ? TextOf(cells[column]) : wxString();
    if (!row.empty() && !heading.empty()) return row + " " + heading;
    if (!before.empty()) return before;
    if (!heading.empty()) return heading;
    return row;
}

// A field that opens a row of its own (beside its spin button or unit) takes the label of
// that row, and so on outwards; a field alone in a titled box takes the box's title.
wxString SizerLabel(const wxWindow* field) {
    const wxSizer* root = nullptr;
    Place place;
    for (const wxWindow* w = field->GetParent(); w && !root; w = w->GetParent()) {
        if (w->GetSizer()) place = FindPlace(w->GetSizer(), field, nullptr);
        if (place.sizer) root = w->GetSizer();
        if (w->IsTopLevel()) break;
    }
    wxString box;
    while (place.sizer) {
        if (wxString label = LabelAt(place); !label.empty()) return label;
        if (auto* titled = dynamic_cast<const wxStaticBoxSizer*>(place.sizer);
            titled && box.empty())
            box = CleanLabel(titled->GetStaticBox()->GetLabelText());
        if (place.index != 0 || place.sizer == root) break;
        place = FindPlace(root, nullptr, place.sizer);
    }
    return box;
}

// A limit as the user would type it.
wxString Limit(double value) { return wxString::FromUTF8(TypedNumberText(value)); }

bool Refuse(wxTextCtrl* edit, const wxString& text, MsgIcon icon = MsgIcon::Warning) {
    ShowMessage(text.utf8_string(), icon);
    edit->SetFocus();
    edit->SelectAll();
    return false;
}

// The message for a refused field: the field by name, and what it takes.
wxString Wants(wxTextCtrl* edit, const wxString& takes, const wxString& unnamed) {
    const wxString name = FieldLabel(edit);
    if (name.empty()) return unnamed;
    return "\"" + name + "\" must be " + takes + ".";
}

}  // namespace

wxString FieldLabel(const wxWindow* field) {
    if (!field) return {};
    // A dialog names a field itself where its label alone would not tell it from another.
    if (dynamic_cast<const wxTextCtrl*>(field) && field->GetName() != wxTextCtrlNameStr)
        return field->GetName();
    return SizerLabel(field);
}

bool ParseDialogNumber(const wxString& text, double& value) {
    const std::optional<double> v = ParseWholeNumber(text.utf8_string());
    if (!v) return false;
    value = *v;
    return true;
}

bool ReadRangedDouble(wxTextCtrl* edit, double low, double high, double& value) {
    double v = 0;
    if (!ParseDialogNumber(edit->GetValue(), v) || v < low || v > high)
        return Refuse(edit, Wants(edit, "a number from " + Limit(low) + " to " + Limit(high),
                                  "Please enter a number between " + Limit(low) + " and " +
                                      Limit(high) + "."));
    value = v;
    return true;
}

bool ReadDialogDouble(wxTextCtrl* edit, double& value) {
    return ParseDialogNumber(edit->GetValue(), value) ||
           Refuse(edit, Wants(edit, "a number", "Please enter a number."));
}

bool ReadDoubleAbove(wxTextCtrl* edit, double low, double& value) {
    double v = 0;
    if (!ParseDialogNumber(edit->GetValue(), v) || !(v > low))
        return Refuse(edit, Wants(edit, "a number above " + Limit(low),
                                  "Please enter a number above " + Limit(low) + "."));
    value = v;
    return true;
}

bool ReadRangedInt(wxTextCtrl* edit, int low, int high, int& value) {
    double v = 0;
    if (!ParseDialogNumber(edit->GetValue(), v) || v != std::floor(v) || v < low || v > high)
        return Refuse(
            edit, Wants(edit, wxString::Format("a whole number from %d to %d", low, high),
                        wxString::Format("Please enter an integer between %d and %d.", low, high)));
    value = static_cast<int>(v);
    return true;
}

bool ReadNumberField(const wxString& text, double& value) {
    if (ParseDialogNumber(text, value)) return true;
    ShowMessage("Please enter a number.", MsgIcon::Stop);
    return false;
}

bool ReadNumberField(wxTextCtrl* field, const char* name, double& value) {
    return ParseDialogNumber(field->GetValue(), value) ||
           Refuse(field, wxString::FromUTF8(std::string("\"") + name + "\" must be a number."),
                  MsgIcon::Stop);
}

bool ReadRangedNumberField(wxTextCtrl* field, const char* name, FieldRange range, double& value) {
    double v = 0;
    if (ParseDialogNumber(field->GetValue(), v) &&
        (range.aboveLow ? v > range.low : v >= range.low) && v <= range.high) {
        value = v;
        return true;
    }
    const wxString limits = range.aboveLow
                                ? "above " + Limit(range.low) + " and at most " + Limit(range.high)
                                : "from " + Limit(range.low) + " to " + Limit(range.high);
    return Refuse(field, "\"" + wxString::FromUTF8(name) + "\" must be a number " + limits + ".");
}

wxString DialogNumberText(double value) { return wxString::FromCDouble(value, 6); }

}  // namespace tarvex
