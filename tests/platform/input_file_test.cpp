// An input is opened for reading or refused with the system's reason; a folder, which the C
// library would open and fail on at the first read, is refused at once.
#include "platform/input_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;

TEST(InputFile, AFileOpensAndWhatIsNoInputIsRefusedWithItsReason) {
    test::TempDir dir;
    dir.Write("data.txt", "a line\r\n");
    fs::create_directory(dir / "folder");
    fs::create_directory_symlink(dir / "folder", dir / "link-to-folder");
    dir.Write("locked.txt", "secret");
    ::chmod((dir / "locked.txt").c_str(), 0);
    const struct {
        const char* name;
        const char* reason;  // empty: opened
    } cases[] = {
        {"data.txt", ""},
        {"missing.txt", "No such file or directory"},
        {"folder", "Is a directory"},
        {"link-to-folder", "Is a directory"},
        {"locked.txt", "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "locked.txt" && ::geteuid() == 0) continue;  // root reads it
        std::string reason = "left from before";
        const UniqueFile file = OpenInputFile((dir / c.name).string(), reason);
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(file != nullptr, reason.empty());
        if (!file) continue;
        char bytes[16] = {};
        EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, file.get()), 8u);
        EXPECT_EQ(std::string(bytes), "a line\r\n");
    }
}

}  // namespace
}  // namespace tarvex
