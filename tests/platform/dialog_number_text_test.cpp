#include "platform/dialog_number_text.h"

#include <optional>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tarvex
