#include "platform/dialog_number_text.h"

#include <optional>

#include <gtest/gtest.h>

#include "platform/c_locale.h"

namespace tarvex {
namespace {

struct Case {
    const char* text;
    std::optional<double> value;
};

TEST(ParseWholeNumber, TakesOnlyTextThatIsWhollyAFiniteNumber) {
    const Case cases[] = {
        {"12", 12},   {"  -0.5\t", -0.5}, {"+3", 3},        {"1e-3", 1e-3}, {".5", 0.5},
        {"5.", 5},    {"1e308", 1e308},   {"\n7\r\n", 7},   {"", {}},       {"   ", {}},
        {"abc", {}},  {"12abc", {}},      {"1,5", {}},      {"nan", {}},    {"-nan", {}},
        {"inf", {}},  {"-inf", {}},       {"infinity", {}}, {"1e999", {}},  {"-1e999", {}},
        {"0x10", {}}, {"+-3", {}},        {"++3", {}},      {"+", {}},      {"1 2", {}},
        {"-", {}},    {"1e", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

// The limits a message names, as a user would type them: exact, so the named limit itself is
// taken, and without the rounding of "%g" ("1.07374e+07" for 10737418).
TEST(TypedNumberText, NamesTheExactNumberAsItIsTyped) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {10737418.0, "10737418"},
        {-10737418.0, "-10737418"},
        {1073741823.0, "1073741823"},
        {0.5, "0.5"},
        {-0.0, "0"},
        {0.0, "0"},
        {360.0, "360"},
        {0.0001, "0.0001"},
        {1e7, "10000000"},
        {123456789.125, "123456789.125"},
        {1e37, "1e37"},
        {1e-38, "1e-38"},
        {-2.5e-5, "-2.5e-5"},
        {1e15, "1e15"},
        {1.7976931348623157e308, "1.7976931348623157e308"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TypedNumberText(c.value), c.text) << c.text;
        EXPECT_EQ(ParseWholeNumber(TypedNumberText(c.value)), c.value + 0.0) << c.text;
    }
}

// A field shows a number as the file it goes to will write it: rounded to the file's places,
// then as short as reads back the same.
TEST(FieldNumberText, ShowsTheValueToThePlacesTheFileWrites) {
    const struct {
        double value;
        int decimals;
        const char* shown;
    } cases[] = {
        {89.99999998824843, 6, "90"},  // a bearing computed from a direction
        {359.9999999, 6, "360"},      {45.5, 6, "45.5"},    {0.1234564, 6, "0.123456"},
        {0.1234566, 6, "0.123457"},   {-0.0000001, 6, "0"},  // no "-0"
        {5700000.25, 1, "5700000.2"},
    };
    for (const auto& c : cases) EXPECT_EQ(FieldNumberText(c.value, c.decimals), c.shown) << c.value;
    // Shortest text that reads back: without places it keeps every digit.
    EXPECT_EQ(FieldNumberText(89.99999998824843), "89.99999998824843");
}

}  // namespace
}  // namespace tarvex
