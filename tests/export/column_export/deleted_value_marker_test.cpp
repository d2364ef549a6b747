/*
 * Checks which printf-style formats are accepted for the text written in place of a deleted value,
 * and how the export settings lead to that text.
 */
#include "export/column_export/deleted_value_marker.h"

#include <gtest/gtest.h>

#include "settings/settings.h"

namespace tarvex {
namespace {

TEST(DeletedValueMarker, OnlyOneStringConversionIsAccepted) {
    struct Case {
        const char* format;
        bool safe;
    };
    // A doubled percent sign is no conversion and may stand beside the one %s; a precision, a *
    // width or a five-digit width is refused.
    const Case cases[] = {
        {" \"%9s\"", true},  {"%12s", true},  {"%-12s", true}, {"%s", true},
        {"100%% %8s", true}, {"%d", false},   {"%s%s", false}, {"%n", false},
        {"%9.3s", false},    {"text", false}, {"%", false},    {"%12345s", false},
        {"%*s", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.safe, IsSafeMarkerFormat(c.format)) << c.format;
}

TEST(DeletedValueMarker, FromTheSettings) {
    Settings s;
    EXPECT_EQ(" \"         \"", DeletedValueMarker(s.exportFiles));  // the default: 12 characters
    s.exportFiles.m_strDeletedFormat = "%n%s";                       // unsafe: the default is used
    EXPECT_EQ(" \"         \"", DeletedValueMarker(s.exportFiles));
    s.exportFiles.m_strDeletedFormat = "%-6s|";
    EXPECT_EQ("      |", DeletedValueMarker(s.exportFiles));
    // With the default off, the marker is right-aligned in 12 characters; the %-6s| still set
    // plays no part.
    s.exportFiles.m_bDeletedUseDefault = 0;
    s.exportFiles.m_strDeletedMarker = "*";
    EXPECT_EQ("           *", DeletedValueMarker(s.exportFiles));
}

}  // namespace
}  // namespace tarvex
