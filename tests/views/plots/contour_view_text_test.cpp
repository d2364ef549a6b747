// The headers of a resistivity pseudosection in the contour window.
#include "views/plots/contour_view_text.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(ContourViewText, ResistivityHeadersByKindWithFactorsAndLogScale) {
    EXPECT_EQ(ResistivityHeader(0, {1.0, 2.5}, false),
              "Resistivity data in XOY plan for N factor(s):1.0 2.5 ");
    EXPECT_EQ(ResistivityHeader(1, {3.0}, true),
              "Resistivity data in XOZ plan for Y:3.0 . Log scale");
    EXPECT_EQ(ResistivityHeader(3, {1.0}, false), "Resistivity pseudosection along the line(s).");
    EXPECT_EQ(ResistivityHeader(4, {}, true),
              "Resistivity pseudosection along the path.. Log scale");
    // Any number of factors fits.
    std::vector<double> many(40, 12.0);
    const std::string header = ResistivityHeader(2, many, true);
    EXPECT_EQ(header.size(),
              std::string("Resistivity data in YOZ plan for X:").size() + 40 * 5 + 11);
}

}  // namespace
}  // namespace tarvex
