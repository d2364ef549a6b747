/*
 * Checks the conversions between setting values and their text in the file, calling the functions
 * directly without a store or a file. Reals are written in a per-key format and read back by
 * lenient scanners, text is turned into hex digits and cut to a byte limit, and dates go through a
 * full write and read. Most scanners report unusable input as an empty optional, so a caller can
 * tell it from a real zero.
 */
#include "settings/value_forms.h"

#include <gtest/gtest.h>

#include "platform/seconds_date_text.h"
#include "settings/date_form.h"

namespace tarvex::ini {
namespace {

// The general format keeps six significant digits and drops trailing zeros, so 1234567 loses its
// last digit and becomes 1.23457e+06.
TEST(SettingsValueForms, RealsAreWrittenInTheKeysFormat) {
    EXPECT_EQ(FormatReal(2.3456, kFixed2), "2.35");
    EXPECT_EQ(FormatReal(0.6, kFixed6), "0.600000");
    EXPECT_EQ(FormatReal(298.257223563, kFixed10), "298.2572235630");
    EXPECT_EQ(FormatReal(1.0, kGeneral6), "1");
    EXPECT_EQ(FormatReal(0.01, kGeneral6), "0.01");
    EXPECT_EQ(FormatReal(1234567.0, kGeneral6), "1.23457e+06");
    EXPECT_EQ(FormatReal(-0.5, kFixed3), "-0.500");
}

// Leading blanks are skipped and reading stops at the first character that does not fit. ScanInt
// gives nothing for text without a number or beyond the int range, whereas ProfileInt gives 0 for
// "apples".
TEST(SettingsValueForms, ScansBehaveLikeTheCScanners) {
    EXPECT_EQ(ScanReal("  7.5abc"), 7.5);
    EXPECT_EQ(ScanReal("+1e3"), 1000.0);
    EXPECT_EQ(ScanReal(".5"), 0.5);
    EXPECT_EQ(ScanReal("abc"), std::nullopt);
    EXPECT_EQ(ScanReal(""), std::nullopt);
    EXPECT_EQ(ScanInt(" -12x"), -12);
    EXPECT_EQ(ScanInt("x"), std::nullopt);
    EXPECT_EQ(ScanInt("99999999999"), std::nullopt);
    EXPECT_EQ(ProfileInt("  42 apples"), 42);
    EXPECT_EQ(ProfileInt("apples"), 0);
    EXPECT_EQ(ProfileInt("-7"), -7);
    EXPECT_EQ(ScanHex("0xff"), 0xffu);
    EXPECT_EQ(ScanHex("f000000"), 0xf000000u);
    EXPECT_EQ(ScanHex("zz"), std::nullopt);
    EXPECT_EQ(FormatHexNumber(0), "0");
    EXPECT_EQ(FormatHexNumber(0xf000000), "0xf000000");
}

TEST(SettingsValueForms, NonFiniteNumbersDoNotConvert) {
    // "1e999" is written as an ordinary number but exceeds the range of a double, so it is refused
    // like the spelled-out infinities.
    for (const char* text : {"nan", "NAN", "inf", "-inf", "infinity", "1e999"}) {
        EXPECT_EQ(ScanReal(text), std::nullopt) << text;
    }
    EXPECT_EQ(ScanFourReals("1 2 nan 4"), std::nullopt);
}

TEST(SettingsValueForms, HexTextRoundTripsBytesAndRefusesNonHex) {
    EXPECT_EQ(HexEncodeText("abc"), "616263");
    EXPECT_EQ(HexEncodeText("\xE9"), "e9");
    EXPECT_EQ(HexDecodeText("616263"), "abc");
    EXPECT_EQ(HexDecodeText("E9"), "\xE9");
    EXPECT_EQ(HexDecodeText("6162a"), std::string("ab\x0a"));  // a last single digit alone
    EXPECT_EQ(HexDecodeText("61zz"), std::nullopt);
    EXPECT_EQ(HexDecodeText(""), "");
}

// The limit counts bytes. The accented letter takes two, so a limit of 3 would split it and it is
// dropped whole.
TEST(SettingsValueForms, CuttingKeepsWholeCharacters) {
    EXPECT_EQ(CutUtf8("abc", 5), "abc");
    EXPECT_EQ(CutUtf8("ab\xC3\xA9", 3), "ab");
    EXPECT_EQ(CutUtf8("ab\xC3\xA9", 4), "ab\xC3\xA9");
}

}  // namespace
}  // namespace tarvex::ini

namespace tarvex::ini {
namespace {

// The stored update dates: what the settings file writes, it reads back, and so does the
// version files' reader, for every year the date count reaches.
TEST(SettingsValueForms, StoredDatesReadBackEveryYearFrom1981To2116) {
    // The first of March follows the leap day, so a slip in leap years, such as counting 2100 as
    // one, would show as a shifted date.
    for (int year = 1981; year <= 2116; ++year) {
        const std::string whole = "03/01/" + std::to_string(year);
        const double seconds =
            DateTimeTextToSeconds(whole.c_str(), "00:00:00", kDateOrderMonthDayYear);
        ASSERT_GT(seconds, 0.0) << whole;
        const std::string written = WriteDateText(seconds);
        EXPECT_EQ(ReadDateText(written), seconds) << year << ": " << written;
        EXPECT_EQ(DateTimeTextToSeconds(written.c_str(), "00:00:00", kDateOrderMonthDayYear),
                  seconds)
            << written;
    }
}

}  // namespace
}  // namespace tarvex::ini
