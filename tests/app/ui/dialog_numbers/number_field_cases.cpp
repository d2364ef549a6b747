#include "number_field_cases.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "support/scripted_messages.h"
#include "support/ui/press_button.h"
#include "gui/dialog_range.h"

namespace tarvex::test {

namespace {

void CollectFields(wxWindow& window, std::vector<wxTextCtrl*>& fields) {
    for (wxWindow* child : window.GetChildren()) {
        if (auto* field = dynamic_cast<wxTextCtrl*>(child)) fields.push_back(field);
        CollectFields(*child, fields);
    }
}

std::vector<wxTextCtrl*> Fields(wxDialog& dialog) {
    std::vector<wxTextCtrl*> fields;
    CollectFields(dialog, fields);
    return fields;
}

// The shortest text that reads back as exactly this number.
std::string Text(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

// A number just beyond a bound: past it by a millionth of its size, at least 0.001.
double Beyond(double bound, double direction) {
    return bound + direction * std::max(std::fabs(bound) * 1e-6, 1e-3);
}

struct Case {
    std::string text;
    bool taken;
};

std::vector<Case> CasesOf(const NumberField& f) {
    std::vector<Case> cases;
    switch (f.takes) {
        case Takes::Number:
            cases = {{"0", true}, {"-1e300", true}, {"1e300", true}, {"1e999", false}, {"inf", false}};
            break;
        case Takes::Range:
            cases = {{Text(f.low), true}, {Text(f.high), true},
                     {Text(Beyond(f.low, -1)), false}, {Text(Beyond(f.high, 1)), false}};
            break;
        case Takes::AboveLow:
            cases = {{Text(Beyond(f.low, 1)), true}, {Text(f.high), true},
                     {Text(f.low), false}, {Text(Beyond(f.low, -1)), false}, {Text(Beyond(f.high, 1)), false}};
            break;
        case Takes::NotBelow:
            cases = {{Text(f.low), true}, {"1e300", true}, {Text(Beyond(f.low, -1)), false}};
            break;
        case Takes::WholeRange:
            cases = {{Text(f.low), true}, {Text(f.high), true}, {Text(f.low - 1), false},
                     {Text(f.high + 1), false}};
            if (f.high > f.low) cases.push_back({Text(f.low + 0.5), false});
            break;
    }
    for (const char* text : {"", "   ", "abc", "12abc", "nan"}) cases.push_back({text, false});
    return cases;
}

}  // namespace

wxTextCtrl* FieldLabelled(wxDialog& dialog, const std::string& label) {
    std::string labels;
    for (wxTextCtrl* field : Fields(dialog)) {
        const std::string name = FieldLabel(field).utf8_string();
        if (name == label) return field;
        labels += " [" + name + "]";
    }
    ADD_FAILURE() << "no field labelled \"" << label << "\" in " << dialog.GetTitle() << "; there are" << labels;
    return nullptr;
}

void TryNumberFields(wxDialog& dialog, const NumberDialog& spec, ScriptedMessages& messages) {
    SCOPED_TRACE(spec.name);
    dialog.InitDialog();
    std::map<wxTextCtrl*, wxString> start;
    for (wxTextCtrl* field : Fields(dialog)) start[field] = field->GetValue();
    // Shown without a modal loop, a dialog that takes its values hides itself.
    auto taken = [&] { return spec.accepted ? spec.accepted(dialog) : !dialog.IsShown(); };
    for (const NumberField& f : spec.fields) {
        SCOPED_TRACE(f.label);
        wxTextCtrl* field = FieldLabelled(dialog, f.label);
        if (!field) continue;
        for (const Case& c : CasesOf(f)) {
            SCOPED_TRACE("typed \"" + c.text + "\"");
            if (!dialog.IsShown()) dialog.Show();
            for (auto& [other, text] : start) other->ChangeValue(text);
            const std::string before = spec.held ? spec.held(dialog) : std::string();
            dialog.SetReturnCode(0);
            messages.Clear();
            field->ChangeValue(wxString::FromUTF8(c.text));
            PressButton(dialog, spec.acceptId);
            if (c.taken) {
                EXPECT_TRUE(taken());
                EXPECT_TRUE(messages.requests().empty()) << messages.last();
                continue;
            }
            EXPECT_FALSE(taken()) << "the dialog closed";
            ASSERT_FALSE(messages.requests().empty()) << "refused without a word";
            EXPECT_EQ(messages.requests().size(), 1u);
            const bool named = messages.last().find("\"" + f.label + "\"") != std::string::npos ||
                               (!f.called.empty() && messages.last().find(f.called) != std::string::npos);
            EXPECT_TRUE(named) << messages.last();
            if (spec.held) {
                EXPECT_EQ(spec.held(dialog), before);
            }
        }
    }
    for (auto& [other, text] : start) other->ChangeValue(text);
    dialog.Hide();
    dialog.SetReturnCode(0);
    messages.Clear();
}

}  // namespace tarvex::test
