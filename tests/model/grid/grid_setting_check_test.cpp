/*
 * Checks how four grid setting texts are read as numbers and how such numbers are written back as
 * text. CheckGridSettingTexts reports the first bad text in the order line spacing, mark spacing,
 * X origin, Y origin, and fills the value struct when they pass.
 */
#include <string>

#include <gtest/gtest.h>

#include "model/grid/grid_orientation.h"

namespace tarvex::test {
namespace {

// The field and message are compared for refused rows only. Accepted rows carry LineSpacing and an
// empty text to complete the initializer.
struct CheckCase {
    const char* line;
    const char* mark;
    const char* x;
    const char* y;
    bool ok;
    EGridSettingField field;
    const char* message;
};

TEST(GridSettingCheck, RefusesTheFirstBadEditWithItsMessage) {
    using F = EGridSettingField;
    // The limits themselves are accepted: 0.01 and 100000 for spacings, -1000000 and 1000000 for
    // origins. With two bad texts, as in 0.009 and 0, the earlier field is named. The texts nan
    // and inf count as no number, although strtod would read them, while -3e9 is a number out of
    // range.
    const CheckCase cases[] = {
        {"5", "20", "0", "0", true, F::LineSpacing, ""},
        {" 0.01 ", "100000", "-1000000", "1000000", true, F::LineSpacing, ""},
        {"+2.5", "1e2", "1.5E3", "-0", true, F::LineSpacing, ""},
        {"5", "0", "0", "0", false, F::MarkSpacing,
         "Please enter a number between 0.01 and 100000."},
        {"0.009", "0", "0", "0", false, F::LineSpacing,
         "Please enter a number between 0.01 and 100000."},
        {"100000.5", "20", "0", "0", false, F::LineSpacing,
         "Please enter a number between 0.01 and 100000."},
        {"5", "abc", "0", "0", false, F::MarkSpacing, "Please enter a number."},
        {"5", "20", "", "0", false, F::XOrigin, "Please enter a number."},
        {"5", "20", "1,5", "0", false, F::XOrigin, "Please enter a number."},
        {"5", "20", "12m", "0", false, F::XOrigin, "Please enter a number."},
        {"5", "20", "0", "nan", false, F::YOrigin, "Please enter a number."},
        {"5", "20", "0", "inf", false, F::YOrigin, "Please enter a number."},
        {"5", "20", "+-3", "0", false, F::XOrigin, "Please enter a number."},
        {"5", "20", "0", "1000000.01", false, F::YOrigin,
         "Please enter a number between -1000000 and 1000000."},
        {"5", "20", "-3e9", "0", false, F::XOrigin,
         "Please enter a number between -1000000 and 1000000."},
    };
    for (const CheckCase& c : cases) {
        TGridSettingValues v;
        const TGridSettingCheck check = CheckGridSettingTexts(c.line, c.mark, c.x, c.y, v);
        EXPECT_EQ(check.bOk, c.ok) << c.line << " " << c.mark << " " << c.x << " " << c.y;
        if (!c.ok) {
            EXPECT_EQ(check.eField, c.field) << c.mark << " " << c.x;
            EXPECT_EQ(check.strMessage, c.message);
        }
    }
}

TEST(GridSettingCheck, ReadsTheValues) {
    TGridSettingValues v;
    ASSERT_TRUE(CheckGridSettingTexts("2.5", "12.75", "-100.25", "3e2", v).bOk);
    EXPECT_EQ(v.dLineSpacing, 2.5);
    EXPECT_EQ(v.dMarkSpacing, 12.75);
    EXPECT_EQ(v.dXOrigin, -100.25);
    EXPECT_EQ(v.dYOrigin, 300.0);
}

TEST(GridSettingCheck, ValuesAreShownAsShortAsTheyAreExact) {
    EXPECT_EQ(FormatGridSettingValue(5.0), "5");
    EXPECT_EQ(FormatGridSettingValue(0.01), "0.01");
    // The digits are written out in full, where a plain %g would give -1e+06.
    EXPECT_EQ(FormatGridSettingValue(-1000000.0), "-1000000");
    EXPECT_EQ(FormatGridSettingValue(12.345), "12.345");
}

}  // namespace
}  // namespace tarvex::test
