/*
 * Gives a test a fresh folder that goes away with the object, and helpers to fill, list and read
 * it. On request TMPDIR points into the folder meanwhile, and the destructor puts the old state
 * back before deleting.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

namespace tarvex::test {

TempDir::TempDir(bool pointTmpdir) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tarvex-test-XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) ADD_FAILURE() << "cannot create a test folder";
    m_path = name.data();
    if (pointTmpdir) {
        // Remembers whether TMPDIR was set at all, so the destructor can unset it again instead of
        // leaving it empty.
        if (const char* old = std::getenv("TMPDIR")) {
            m_hadTmpdir = true;
            m_oldTmpdir = old;
        }
        ::setenv("TMPDIR", m_path.c_str(), 1);
        m_pointedTmpdir = true;
    }
}

TempDir::~TempDir() {
    if (m_pointedTmpdir) {
        if (m_hadTmpdir)
            ::setenv("TMPDIR", m_oldTmpdir.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    std::error_code ec;
    // A test may have made the folder read-only, which would block the deletion. The error code
    // versions keep the destructor from throwing.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

std::vector<std::string> TempDir::Entries() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(m_path, ec))
        names.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting lets tests compare the list directly.
    std::sort(names.begin(), names.end());
    return names;
}

std::filesystem::path TempDir::Write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path file = m_path / name;
    // Lets name contain subfolders, such as "a/b.txt".
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    return file;
}

// A file that cannot be opened reads as an empty string.
std::string TempDir::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The count includes the descriptor that the listing itself holds open, so compare two counts and
// don't rely on a single one.
int OpenDescriptorCount() {
    int n = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", ec);
         it != std::filesystem::directory_iterator(); ++it)
        ++n;
    return n;
}

}  // namespace tarvex::test
