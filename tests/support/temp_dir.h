// A private scratch folder for one test, removed afterwards. With PointTmpdir it also
// becomes $TMPDIR while it lives, so temporary files the code makes can be counted.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarvex::test {

class TempDir {
public:
    explicit TempDir(bool pointTmpdir = false);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }
    std::vector<std::string> Entries() const;  // names in the folder, sorted

    // Small file helpers for fixtures.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const;
    static std::string Read(const std::filesystem::path& file);

private:
    std::filesystem::path m_path;
    bool m_pointedTmpdir = false;
    std::string m_oldTmpdir;
    bool m_hadTmpdir = false;
};

// Number of open file descriptors of this process (for leak checks).
int OpenDescriptorCount();

}  // namespace tarvex::test
