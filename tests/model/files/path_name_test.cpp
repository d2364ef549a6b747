/*
 * Splits each path of a table into folder, title and extension, and checks that the parts agree
 * with each other. Only the last dot after the last slash starts an extension, so "grid.tar.gz"
 * gives "grid.tar" and ".gz", while the dot in "/data.d/README" gives none.
 */
#include "model/files/path_name.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(PathName, SplitsLinuxPaths) {
    const struct {
        const char* path;
        const char* dir;
        const char* title;
        const char* ext;
        int relative;
        int unc;
    } cases[] = {
        {"/data/line1.stn", "/data/", "line1", ".stn", 0, 0},
        {"line1.stn", "", "line1", ".stn", 1, 0},
        {"surveys/2024/grid.tar.gz", "surveys/2024/", "grid.tar", ".gz", 1, 0},
        {"/data.d/README", "/data.d/", "README", "", 0, 0},
        {"/data/", "/data/", "", "", 0, 0},
        {"//server/share/a.xyz", "//server/share/", "a", ".xyz", 0, 1},
        {"", "", "", "", 1, 0},
        {"/", "/", "", "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CPathName path(c.path);
        EXPECT_EQ(path.GetDrive(), "");
        EXPECT_EQ(path.GetDirectory(), c.dir);
        // Drives are empty for these paths, so drive plus folder equals the folder alone.
        EXPECT_EQ(path.GetDriveDir(), c.dir);
        EXPECT_EQ(path.GetFileTitle(), c.title);
        EXPECT_EQ(path.GetExtension(), c.ext);
        EXPECT_EQ(path.GetFileName(), std::string(c.title) + c.ext);
        EXPECT_EQ(path.IsRelative(), c.relative);
        EXPECT_EQ(path.IsUNC(), c.unc);
    }
}

}  // namespace
}  // namespace tarvex
