#include "export/export_format.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "export/export_file_name.h"

namespace tarvex {
namespace {

ExportFormatInfo Format(int stored, const std::string& name, unsigned offeredBy = 0) {
    ExportFormatInfo f;
    f.stored = stored;
    f.name = name;
    f.choiceText = name;
    f.extension = "ext";
    f.offeredBy = offeredBy;
    return f;
}

std::string RefusalOf(ExportFormatRegistry& registry, const ExportFormatInfo& format) {
    try {
        registry.Add(format);
    } catch (const std::invalid_argument& refused) {
        return refused.what();
    }
    return {};
}

// A stored number is a promise to every survey and settings file that holds it: a second
// format under it is refused, naming both and the number a new format takes; the same entry
// again (a test or benchmark that registers once more) is taken as it is.
TEST(ExportFormatRegistry, AStoredNumberTakenIsRefusedUnlessTheEntryIsTheSame) {
    ExportFormatRegistry registry;
    registry.Add(Format(0, "Plain"));
    registry.Add(Format(2, "Tabbed"));
    struct Case {
        const char* what;
        ExportFormatInfo format;
        std::string refusal;  // empty: taken
    };
    ExportFormatInfo otherExtension = Format(0, "Plain");
    otherExtension.extension = "other";
    ExportFormatInfo otherLayout = Format(2, "Tabbed");
    otherLayout.layout.lineRecords = true;
    const Case cases[] = {
        {"the same entry again", Format(0, "Plain"), ""},
        {"another format under a number taken", Format(2, "Comma"),
         "export format \"Comma\": the stored number 2 is taken by \"Tabbed\"; the next free "
         "number is 3"},
        {"the same name with another extension", otherExtension,
         "export format \"Plain\": the stored number 0 is taken by \"Plain\"; the next free "
         "number is 3"},
        {"the same name with another layout", otherLayout,
         "export format \"Tabbed\": the stored number 2 is taken by \"Tabbed\"; the next free "
         "number is 3"},
        {"a negative number", Format(-1, "Minus"),
         "export format \"Minus\": a stored number is never negative"},
        {"a free number", Format(1, "Between"), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.refusal, RefusalOf(registry, c.format)) << c.what;
    EXPECT_EQ("ext", registry.Find(0)->extension);  // a refusal changes nothing
    EXPECT_EQ(3, registry.NextFreeNumber());
}

// The program's own numbers keep their meaning, and the formats each export offers are the
// lines of its dialog, in number order.
TEST(ExportFormatRegistry, TheProgramsFormatsKeepTheirNumbers) {
    const ExportFormatRegistry& formats = ExportFormats();
    struct Case {
        int stored;
        const char* name;
        const char* extension;
        bool column, channel;
    };
    const Case cases[] = {
        {kFormatSurfer, "Surfer", "dat", true, true},
        {kFormatGeosoft, "Geosoft", "xyz", true, true},
        {kFormatText, "Text", "txt", false, true},
        {kFormatKvr, "KVR", "kvr", false, false},
    };
    for (const Case& c : cases) {
        const ExportFormatInfo* f = formats.Find(c.stored);
        ASSERT_NE(nullptr, f) << c.name;
        EXPECT_EQ(c.name, f->name);
        EXPECT_EQ(c.extension, ExportExtension(c.stored)) << c.name;
        EXPECT_EQ(c.column, IsColumnFormat(c.stored)) << c.name;
        EXPECT_EQ(c.channel, (f->offeredBy & kOfferedByChannelExport) != 0) << c.name;
    }
    EXPECT_EQ(4, formats.NextFreeNumber());
    // A number no format has is named and written as text.
    EXPECT_EQ("txt", ExportExtension(formats.NextFreeNumber()));
    EXPECT_EQ("Text", ExportFormatOrText(-1).name);
}

}  // namespace
}  // namespace tarvex
