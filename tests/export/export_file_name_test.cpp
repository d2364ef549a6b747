/*
 * Checks how an export file name is built from the document's path, the format number and an
 * optional extension.
 */
#include "export/export_file_name.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(ExportFileName, ExtensionOfTheTypeReplacesTheFileNamesOwn) {
    struct Case {
        int type;
        const char* path;
        // When set, the file's own name gives way to a * pattern, and the folder part of the path,
        // if there is one, stays.
        bool folder;
        // When not empty, this wins over the type's extension: type 0 with lst gives survey.lst,
        // not survey.dat.
        const char* extension;
        const char* expected;
    };
    const Case cases[] = {
        {0, "/data/survey.stn", false, "", "/data/survey.dat"},
        {1, "/data/survey.dat", false, "", "/data/survey.xyz"},
        {3, "/data/survey", false, "", "/data/survey.kvr"},
        {7, "/data/a.b.stn", false, "", "/data/a.b.txt"},
        {0, "/data/survey.stn", false, "lst", "/data/survey.lst"},
        // A dot in a folder name is not an extension.
        {0, "/d/run.v2/survey", false, "", "/d/run.v2/survey.dat"},
        {1, "C:\\run.v2\\survey", false, "", "C:\\run.v2\\survey.xyz"},
        {0, "/data/survey.stn", true, "", "/data/*.dat"},
        {1, "survey.stn", true, "", "*.xyz"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, MakeExportFileName(c.type, c.path, c.folder, c.extension)) << c.path;
}

}  // namespace
}  // namespace tarvex
