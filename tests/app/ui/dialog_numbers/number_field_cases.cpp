/*
 * Turns a field's kind and bounds into texts to type, each with the outcome it must have, and
 * drives a dialog through them. For each text the starting texts are put back, the text is typed,
 * the accept button is pressed, and then the dialog's state, its messages and what it holds are
 * compared with the outcome. A refusal must name the field, and limits it quotes must match the
 * bounds. PlainCases hands the same texts to tests that do the typing themselves.
 */
#include "number_field_cases.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <regex>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "platform/dialog_number_text.h"
#include "support/scripted_messages.h"
#include "support/ui/press_button.h"

namespace tarvex::test {

namespace {

// Walks the window tree depth first, so fields nested in panels or wizard pages are found as well,
// whether they are shown or not.
void CollectFields(wxWindow& window, std::vector<wxWindow*>& fields) {
    for (wxWindow* child : window.GetChildren()) {
        if (dynamic_cast<wxTextCtrl*>(child)) fields.push_back(child);
        CollectFields(*child, fields);
    }
}

std::vector<wxWindow*> Fields(wxDialog& dialog) {
    std::vector<wxWindow*> fields;
    CollectFields(dialog, fields);
    return fields;
}

// The unchecked cast relies on the window having come from CollectFields, which lets only text
// controls through.
wxString TextIn(wxWindow* field) { return static_cast<wxTextCtrl*>(field)->GetValue(); }

// Types the text as a user does, without the events of a change.
void Type(wxWindow* field, const wxString& text) {
    static_cast<wxTextCtrl*>(field)->ChangeValue(text);
}

// The shortest text that reads back as exactly this number.
std::string Text(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

// A number just beyond a bound: past it by a millionth of its size, at least 0.001.
double Beyond(double bound, double direction) {
    // The floor matters for a bound of 0, where a millionth of its size would give the bound
    // again: 0 becomes -0.001 or 0.001, while 1e8 becomes 1e8 + 100.
    return bound + direction * std::max(std::fabs(bound) * 1e-6, 1e-3);
}

enum class Outcome {
    Taken,
    Refused,
    AskedNo,   // a question, answered No: nothing taken
    AskedYes,  // a question, answered Yes: taken
};

struct Case {
    std::string text;
    Outcome outcome;
};

// Text that is not wholly one finite number, which every kind of field refuses.
constexpr const char* kNotANumber[] = {"",    "   ",  "abc",   "12abc", "nan",
                                       "inf", "-inf", "1e999", "1,5"};

// A value far beyond each bound the field has, where a double can hold one.
void AddFarOutside(const NumberField& f, Outcome outcome, std::vector<Case>& cases) {
    // A bound at or past 1e300 leaves no room for this value outside it, so the case is dropped.
    if (f.high < 1e300) cases.push_back({"1e300", outcome});
    if (f.low > -1e300) cases.push_back({"-1e300", outcome});
}

std::vector<Case> CasesOf(const NumberField& f) {
    constexpr Outcome taken = Outcome::Taken, refused = Outcome::Refused;
    std::vector<Case> cases;
    switch (f.takes) {
        case Takes::Number:
            cases = {{"0", taken}, {"-1e300", taken}, {"1e300", taken}};
            break;
        case Takes::NumberAskingAtZero:
            // The same 0 is typed twice because the answer to the question, not the text, decides
            // the outcome.
            cases = {{"0", Outcome::AskedNo},
                     {"0", Outcome::AskedYes},
                     {"-1e300", taken},
                     {"1e300", taken}};
            break;
        case Takes::Range:
            cases = {{Text(f.low), taken},
                     {Text(f.high), taken},
                     {Text(Beyond(f.low, -1)), refused},
                     {Text(Beyond(f.high, 1)), refused}};
            AddFarOutside(f, refused, cases);
            break;
        case Takes::AboveLow:
            // The low bound itself is refused here, so the nearest taken value lies just above it:
            // 0.001 for a low of 0.
            cases = {{Text(Beyond(f.low, 1)), taken},
                     {Text(f.high), taken},
                     {Text(f.low), refused},
                     {Text(Beyond(f.low, -1)), refused},
                     {Text(Beyond(f.high, 1)), refused}};
            AddFarOutside(f, refused, cases);
            break;
        case Takes::NotBelow:
            // This kind has no upper limit, so f.high is not used and 1e300 must be taken.
            cases = {{Text(f.low), taken}, {"1e300", taken}, {Text(Beyond(f.low, -1)), refused}};
            if (f.low > -1e300) cases.push_back({"-1e300", refused});
            break;
        case Takes::WholeRange:
            cases = {{Text(f.low), taken},
                     {Text(f.high), taken},
                     {Text(f.low - 1), refused},
                     {Text(f.high + 1), refused}};
            // Only when the range is wider than one number does low + 0.5 lie inside it, so that
            // being a fraction is the sole reason to refuse it: 2.5 in 2 to 9999.
            if (f.high > f.low) cases.push_back({Text(f.low + 0.5), refused});
            AddFarOutside(f, refused, cases);
            break;
    }
    for (const char* text : kNotANumber) cases.push_back({text, refused});
    return cases;
}

// The limits a refusal names ("from A to B", "between A and B", "above A and at most B") are
// named as typed: a limit that stands for one of the field's bounds reads back as exactly that
// bound, where a rounded "-1.07374e+07" names a limit the field does not have. (A refusal
// that names other limits, a later rule of the dialog's own, is left to its own tests.)
void ExpectExactLimits(const std::string& message, const NumberField& f) {
    if (f.takes != Takes::Range && f.takes != Takes::WholeRange && f.takes != Takes::AboveLow)
        return;
    // The lazy groups leave a closing full stop or comma out of the number: "from 0 to 100." gives
    // "0" and "100". A message without such a phrase is not checked.
    static const std::regex kLimits(
        R"((?:from|between|above) (\S+?) (?:and at most|to|and) (\S+?)[.,]?(?:\s|$))");
    std::smatch found;
    if (!std::regex_search(message, found, kLimits)) return;
    for (const std::string& named : {found[1].str(), found[2].str()}) {
        const std::optional<double> limit = ParseWholeNumber(named);
        EXPECT_TRUE(limit) << "a limit that is no number: " << message;
        if (!limit) continue;
        for (const double bound : {f.low, f.high}) {
            // A limit within a thousandth of a bound is taken to mean that bound and must then
            // equal it. For 16777216, "1.67772e+07" is 16 off, well inside the tolerance of about
            // 16777, and fails. A bound of 0 has no tolerance, so only 0 stands for it.
            const bool standsFor = std::fabs(*limit - bound) <= 1e-3 * std::fabs(bound);
            EXPECT_TRUE(!standsFor || *limit == bound)
                << "names " << named << " for the bound " << Text(bound) << ": " << message;
        }
    }
}

// The label must appear in quotes, the other words may stand bare. An empty called is skipped,
// since searching for an empty string succeeds in every message.
bool Names(const std::string& message, const NumberField& f) {
    return message.find("\"" + f.label + "\"") != std::string::npos ||
           (!f.called.empty() && message.find(f.called) != std::string::npos);
}

}  // namespace

std::vector<TypedCase> PlainCases(const NumberField& field) {
    std::vector<TypedCase> plain;
    for (const Case& c : CasesOf(field)) {
        // A field that asks a question has outcomes that taken or not cannot express, so using one
        // here fails the test.
        EXPECT_TRUE(c.outcome == Outcome::Taken || c.outcome == Outcome::Refused)
            << "not a plain field";
        plain.push_back({c.text, c.outcome == Outcome::Taken});
    }
    return plain;
}

bool NamesField(const std::string& message, const NumberField& field) {
    return Names(message, field);
}

wxWindow* FieldLabelled(wxDialog& dialog, const std::string& label) {
    std::string labels;
    // The first match in tree order wins, so where two pages of a wizard share a label the later
    // field cannot be reached this way.
    for (wxWindow* field : Fields(dialog)) {
        const std::string name = FieldLabel(field).utf8_string();
        if (name == label) return field;
        labels += " [" + name + "]";
    }
    ADD_FAILURE() << "no field labelled \"" << label << "\" in " << dialog.GetTitle()
                  << "; there are" << labels;
    return nullptr;
}

void TryNumberFields(wxDialog& dialog, const NumberDialog& spec, ScriptedMessages& messages) {
    SCOPED_TRACE(spec.name);
    // Must come before the texts are recorded, because initialising the dialog may fill its
    // fields.
    dialog.InitDialog();
    std::map<wxWindow*, wxString> start;
    for (wxWindow* field : Fields(dialog)) start[field] = TextIn(field);
    auto restore = [&] {
        for (auto& [other, text] : start) Type(other, text);
    };
    // Shown without a modal loop, a dialog that takes its values hides itself.
    auto taken = [&] { return spec.accepted ? spec.accepted(dialog) : !dialog.IsShown(); };
    for (const NumberField& f : spec.fields) {
        SCOPED_TRACE(f.label);
        wxWindow* field = FieldLabelled(dialog, f.label);
        if (!field) continue;
        for (const Case& c : CasesOf(f)) {
            SCOPED_TRACE("typed \"" + c.text + "\"");
            // The case before may have been taken, which hides the dialog; it has to be on screen
            // again for hiding to mean anything.
            if (!dialog.IsShown()) dialog.Show();
            restore();
            // Recorded after the texts are put back and before the new one is typed, so a
            // difference later comes from this case alone.
            const std::string before = spec.held ? spec.held(dialog) : std::string();
            // Clears the code of an earlier acceptance, which an accepted function that reads the
            // return code would otherwise take for this one.
            dialog.SetReturnCode(0);
            messages.Clear();
            if (c.outcome == Outcome::AskedNo) messages.Answer(MsgAnswer::No);
            if (c.outcome == Outcome::AskedYes) messages.Answer(MsgAnswer::Yes);
            Type(field, wxString::FromUTF8(c.text));
            PressButton(dialog, spec.acceptId);
            switch (c.outcome) {
                case Outcome::Taken:
                    EXPECT_TRUE(taken());
                    // Saying nothing passes as well; only a message other than the expected text
                    // fails.
                    for (const MessageRequest& said : messages.requests())
                        EXPECT_EQ(said.text, spec.saysWhenTaken);
                    break;
                case Outcome::AskedYes:
                case Outcome::AskedNo: {
                    const bool yes = c.outcome == Outcome::AskedYes;
                    // Has to stop here when there is no message, since front() on an empty list is
                    // undefined.
                    ASSERT_EQ(messages.requests().size(), 1u) << "taken without a question";
                    EXPECT_EQ(messages.requests().front().buttons, MsgButtons::YesNo)
                        << messages.last();
                    EXPECT_EQ(taken(), yes)
                        << (yes ? "Yes did not take the value" : "No took the value");
                    // Compared only after No, because Yes is meant to change what the dialog
                    // holds.
                    if (!yes && spec.held) {
                        EXPECT_EQ(spec.held(dialog), before);
                    }
                    break;
                }
                case Outcome::Refused: {
                    EXPECT_FALSE(taken()) << "the dialog closed";
                    ASSERT_FALSE(messages.requests().empty()) << "refused without a word";
                    EXPECT_EQ(messages.requests().size(), 1u);
                    EXPECT_TRUE(Names(messages.last(), f)) << messages.last();
                    ExpectExactLimits(messages.last(), f);
                    if (spec.held) {
                        EXPECT_EQ(spec.held(dialog), before);
                    }
                    break;
                }
            }
        }
    }
    // Leaves the dialog with its first texts, hidden and without a result, so the caller can go on
    // to close or reuse it.
    restore();
    dialog.Hide();
    dialog.SetReturnCode(0);
    messages.Clear();
}

}  // namespace tarvex::test
