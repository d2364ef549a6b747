// A reader only notes the lines it leaves out: the open tells the user of them, once, whether
// the reader shows anything or not, and whether the file opens or not.
#include "doc_fixture.h"

namespace tarvex::test {
namespace {

struct TellCase {
    const char* importer;
    int result;
    std::vector<long> refused;
    const char* told;  // after "<path>", or "" for nothing told of refused lines
};

class OpenTellsRefused : public DocTest, public ::testing::WithParamInterface<TellCase> {};

TEST_P(OpenTellsRefused, WhatTheReaderNotedIsToldOnce) {
    const TellCase& c = GetParam();
    Stub().result = c.result;
    Stub().refusedLines = c.refused;
    auto doc = Open(c.importer, "survey.dat");
    EXPECT_EQ(doc != nullptr, c.result == 1);
    const std::string path = (tmp.path() / "survey.dat").string();
    const std::vector<std::string> shown = messages.texts();
    const auto told = std::count_if(shown.begin(), shown.end(), [&](const std::string& m) {
        return m.find(" of " + path + " ") != std::string::npos;
    });
    if (!*c.told) {
        EXPECT_EQ(told, 0) << messages.last();
        return;
    }
    EXPECT_EQ(told, 1) << messages.last();
    EXPECT_NE(std::find(shown.begin(), shown.end(),
                        std::string(c.told).replace(std::string(c.told).find("%"), 1, path)),
              shown.end())
        << messages.last();
}

constexpr const char* kTwo =
    "2 lines of % were left out: they cannot be read whole; the first is line 3 \"line 3\": it "
    "is cut short.";
constexpr const char* kOne =
    "1 line of % was left out: it cannot be read whole; the first is line 7 \"line 7\": it is "
    "cut short.";

INSTANTIATE_TEST_SUITE_P(
    Formats, OpenTellsRefused,
    ::testing::Values(TellCase{"t410-ascii", 1, {3, 9}, kTwo}, TellCase{"t430-ascii", 1, {7}, kOne},
                      TellCase{"t430-binary", 1, {7}, kOne}, TellCase{"quenda", 1, {3, 9}, kTwo},
                      TellCase{"xyz", 1, {7}, kOne}, TellCase{"sarvo", 1, {7}, kOne},
                      TellCase{"kvr", 1, {3, 9}, kTwo}, TellCase{"column-file", 1, {7}, kOne},
                      // A file that cannot open still says what was left out of it.
                      TellCase{"xyz", 0, {7}, kOne}, TellCase{"sarvo", 0, {3, 9}, kTwo},
                      TellCase{"t410-ascii", 1, {}, ""}),
    [](const auto& info) {
        std::string name = std::string(info.param.importer) + "_" +
                           std::to_string(info.param.result) + "_" +
                           std::to_string(info.param.refused.size());
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// A reader whose loop passes a line over, neither kept nor refused, has it told all the same.
TEST_F(DocTest, ALinePassedOverByTheReaderIsToldByTheOpen) {
    Stub().passOverLines = true;
    ASSERT_NE(Open("xyz", "survey.dat"), nullptr);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"1 line of " + (tmp.path() / "survey.dat").string() +
                                       " was left out: it cannot be read whole; the first is "
                                       "line 1 \"survey data\": it was passed over without being "
                                       "read."});
}

}  // namespace
}  // namespace tarvex::test
