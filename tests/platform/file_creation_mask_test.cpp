/*
 * Checks that the file creation mask is read from the process's status text, and that a saved file
 * gets the permissions it allows without a call to umask(). A counting umask() defined here stands
 * in front of the system's, so a test compares the counter before and after a save.
 */
#include "platform/file_creation_mask.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <atomic>

#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "support/temp_dir.h"

// Every call to umask() in this program passes through here and is counted. Setting the
// mask, even back at once, changes it for every thread of the process for that instant.
namespace {
std::atomic<int> g_umaskCalls{0};
}

extern "C" mode_t umask(mode_t mask) noexcept {
    ++g_umaskCalls;
    using Umask = mode_t (*)(mode_t);
    // RTLD_NEXT finds the definition after this one, so the call reaches the system's function
    // instead of recursing.
    static const Umask system = reinterpret_cast<Umask>(::dlsym(RTLD_NEXT, "umask"));
    return system(mask);
}

namespace tarvex {
namespace {

TEST(FileCreationMask, ReadFromTheStatusText) {
    struct Case {
        const char* text;
        mode_t expected;
    };
    // A missing or malformed value gives the fallback 0111: 8 is no octal digit, and 01777 is
    // above 0777.
    const Case cases[] = {
        {"Name:\tx\nUmask:\t0022\nState:\tR (running)\n", 022},
        {"Umask:\t0002\n", 002},
        {"Umask:\t0077", 077},
        {"Name:\tan older system without the line\n", 0111},
        {"Umask:\t\n", 0111},
        {"Umask:\t0028\n", 0111},
        {"Umask:\t01777\n", 0111},
        {"Umask:\t0022 more\n", 0111},
    };
    for (const Case& c : cases) EXPECT_EQ(UmaskFromStatus(c.text, 0111), c.expected) << c.text;
}

TEST(FileCreationMask, ANewFileGetsTheMaskWithoutTheMaskBeingSet) {
    for (const mode_t mask : {022, 002, 027}) {
        SCOPED_TRACE(mask);
        const mode_t old = ::umask(mask);
        EXPECT_EQ(CurrentFileCreationMask(), mask);
        test::TempDir dir;
        AtomicFile out(dir / "new.txt");
        // Taken after the test's own umask() call, which is counted too.
        const int before = g_umaskCalls;
        const bool saved = out.Open() && out.Write("x") && out.Commit();
        const int calls = g_umaskCalls - before;
        ::umask(old);
        ASSERT_TRUE(saved) << out.errorText();
        EXPECT_EQ(calls, 0);
        struct stat st;
        ASSERT_EQ(::stat((dir / "new.txt").c_str(), &st), 0);
        // For mask 027 this is 0666 & ~027 = 0640.
        EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
    }
}

}  // namespace
}  // namespace tarvex
