// The number fields that stand where spin boxes were: Up, Down, Page Up and Page Down step the
// typed number within the field's range, as a spin box's arrows did, and leave text that is
// no number as typed for the reader to refuse.
#include "gui/spin_number_field.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>

namespace tarvex {
namespace {

void Press(wxWindow& field, int key) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    event.SetEventObject(&field);
    field.ProcessWindowEvent(event);
}

TEST(SpinNumberField, KeysStepWithinTheRange) {
    std::unique_ptr<wxDialog, void (*)(wxDialog*)> dialog(new wxDialog(nullptr, wxID_ANY, "t"),
                                                          [](wxDialog* d) { d->Destroy(); });
    auto* whole = new SpinNumberField(dialog.get(), wxID_ANY, 0, 1000, 30);
    auto* degrees = new SpinNumberField(dialog.get(), wxID_ANY, 0.0, 360.0, 45.0, 5.0);
    // Above 0.5, up to 100: the low bound itself is never stepped to.
    auto* jump = new SpinNumberField(dialog.get(), wxID_ANY, FieldRange{0.5, 100, true}, 10, 1.0);
    const struct {
        SpinNumberField* field;
        const char* typed;
        int key;
        const char* shown;
    } cases[] = {
        {whole, "30", WXK_UP, "31"},         {whole, "999", WXK_UP, "1000"},
        {whole, "1000", WXK_UP, "1000"},  // the top holds
        {whole, "5", WXK_PAGEDOWN, "0"},  // ten down stops at the bottom
        {whole, "-7", WXK_DOWN, "0"},     // a number outside comes into the range
        {whole, "12abc", WXK_UP, "12abc"},   {whole, "", WXK_DOWN, ""},
        {degrees, "355", WXK_UP, "360"},     {degrees, "357.5", WXK_UP, "360"},
        {degrees, "22.5", WXK_DOWN, "17.5"}, {degrees, "nan", WXK_PAGEUP, "nan"},
        {jump, "2", WXK_DOWN, "1"},          {jump, "1", WXK_DOWN, "1"},
        {jump, "-3", WXK_UP, "1"},           {jump, "250", WXK_DOWN, "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " and key " + std::to_string(c.key));
        c.field->ChangeValue(c.typed);
        Press(*c.field, c.key);
        EXPECT_EQ(c.field->GetValue().utf8_string(), c.shown);
    }
}

// What the arrows send as they are clicked: which way, never a value to take.
void Arrow(wxSpinButton& arrows, bool up) {
    wxSpinEvent event(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, arrows.GetId());
    event.SetEventObject(&arrows);
    event.SetPosition(arrows.GetValue() + (up ? 1 : -1));
    arrows.HandleWindowEvent(event);
    // The native step is never refused: refused from its own handler, it looped in GTK.
    EXPECT_TRUE(event.IsAllowed());
}

TEST(SpinNumberField, ArrowsStepTheShownNumberAndFollowTheField) {
    std::unique_ptr<wxDialog, void (*)(wxDialog*)> dialog(new wxDialog(nullptr, wxID_ANY, "t"),
                                                          [](wxDialog* d) { d->Destroy(); });
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* field = new SpinNumberField(dialog.get(), wxID_ANY, 0, 1000, 14);
    row->Add(field);
    wxSpinButton* arrows = field->AddArrows(row, 1303);
    ASSERT_NE(arrows, nullptr);
    EXPECT_EQ(arrows->GetId(), 1303);
    EXPECT_EQ(row->GetItemCount(), 2u);
    int changes = 0;
    field->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { ++changes; });

    const struct {
        const char* shown;  // put there by the dialog or typed
        bool up;
        const char* after;
    } cases[] = {
        {"5", true, "6"},     {"5", false, "4"},  // from the shown number, not the arrows'
        {"0", false, "0"},    {"1000", true, "1000"}, {"2000", false, "1000"},
        {"abc", true, "abc"}, {"", false, ""},        {" 7 ", true, "8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + (c.up ? " +" : " -"));
        field->ChangeValue(c.shown);
        Arrow(*arrows, c.up);
        EXPECT_EQ(field->GetValue().utf8_string(), c.after);
    }
    EXPECT_GT(changes, 0) << "a dialog that follows the field sees the steps";

    // Greyed and hidden with the field; a greyed field keeps its number whatever comes.
    field->ChangeValue("5");
    field->Enable(false);
    EXPECT_FALSE(arrows->IsEnabled());
    Arrow(*arrows, true);
    EXPECT_EQ(field->GetValue(), "5");
    field->Enable(true);
    EXPECT_TRUE(arrows->IsEnabled());
    field->Show(false);
    EXPECT_FALSE(arrows->IsShown());
    field->Show(true);
    EXPECT_TRUE(arrows->IsShown());

    // A rule of the dialog's own decides where a step goes; the range still holds.
    std::vector<std::pair<double, int>> asked;
    field->SetStepRule([&](double typed, int direction) {
        asked.emplace_back(typed, direction);
        return typed + 5 * direction;
    });
    field->ChangeValue("40");
    Arrow(*arrows, true);
    EXPECT_EQ(field->GetValue(), "45");
    field->ChangeValue("3");
    Arrow(*arrows, false);
    EXPECT_EQ(field->GetValue(), "0");
    EXPECT_EQ(asked, (std::vector<std::pair<double, int>>{{40, 1}, {3, -1}}));
}

}  // namespace
}  // namespace tarvex
