// The number fields that stand where spin boxes were: Up, Down, Page Up and Page Down step the
// typed number within the field's range, as a spin box's arrows did, and leave text that is
// no number as typed for the reader to refuse.
#include "gui/spin_number_field.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/dialog.h>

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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " and key " + std::to_string(c.key));
        c.field->ChangeValue(c.typed);
        Press(*c.field, c.key);
        EXPECT_EQ(c.field->GetValue().utf8_string(), c.shown);
    }
}

}  // namespace
}  // namespace tarvex
