// Every number field of a dialog tried as a user types into it: its bounds are taken; just
// outside them, far outside them, empty text and text that is not wholly one finite number
// ("12abc", "nan", "inf", "1e999", "1,5") are refused with the field named, the dialog stays
// open and nothing it holds changes.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

class wxDialog;
class wxWindow;

namespace tarvex::test {

class ScriptedMessages;

enum class Takes {
    Number,      // any finite number
    Range,       // a number from low to high
    AboveLow,    // a number above low and at most high
    NotBelow,    // a number of low or more
    WholeRange,  // a whole number from low to high
    // Any finite number, but 0 only after the user has said to go on: answering No keeps the
    // dialog open with what it held, Yes takes it.
    NumberAskingAtZero,
};

// One field, found by the label a user sees beside it.
struct NumberField {
    std::string label;
    Takes takes = Takes::Number;
    double low = 0, high = 0;
    // Where a message of the program's own words names the field otherwise ("The OFFSET
    // distance must be ..."): those words, which a refusal may name instead of the label.
    std::string called{};
};

// What a dialog holds that a refused OK must leave as it was, as text; empty: nothing.
using HeldState = std::function<std::string(wxDialog&)>;

// Values a dialog holds as one text, to full precision.
template <class... Values>
std::string Held(const Values&... values) {
    std::ostringstream out;
    out.precision(17);
    ((out << values << ' '), ...);
    return out.str();
}

struct NumberDialog {
    std::string name;
    std::vector<NumberField> fields;
    int acceptId;  // the button that takes the values (OK, Close, Apply)
    HeldState held;
    // Whether the dialog took the values; by default, whether it closed.
    std::function<bool(wxDialog&)> accepted{};
    // What the dialog says when it has taken the values and done its work ("... successfully
    // read ..."); by default it says nothing.
    std::string saysWhenTaken{};
};

// The texts the table types into a field of a plain kind (not one that asks),
// and whether each is taken: for fields the table cannot type into itself, such as a list's
// cells.
struct TypedCase {
    std::string text;
    bool taken;
};
std::vector<TypedCase> PlainCases(const NumberField& field);
// Whether a refusal names the field (by its label or by the words it is called by).
bool NamesField(const std::string& message, const NumberField& field);

// The field of the dialog whose label is this one; null (and a test failure listing the
// labels there are) when there is none.
wxWindow* FieldLabelled(wxDialog& dialog, const std::string& label);

// Tries every case of every field on the dialog, restoring the fields' texts before each.
void TryNumberFields(wxDialog& dialog, const NumberDialog& spec, ScriptedMessages& messages);

}  // namespace tarvex::test
