// Writing a file without ever damaging the one it replaces: the data go to a temporary
// file in the target's folder, which is renamed over the target only when complete.
// An error or an abandoned write leaves the old file as it was.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace tarvex {

// True when both names lead to the same existing file (any spelling, hard or soft link).
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();  // abandons an uncommitted write
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file. On failure returns false and errorText() names the
    // target and the system's reason.
    bool Open();
    // Refuses (returns false, with errorText()) when the target is the given input file.
    bool OpenUnlessSameAs(const std::filesystem::path& input);

    // The stream to write to (binary mode: line ends are written explicitly).
    std::FILE* stream() const { return m_stream; }
    bool WriteBytes(const void* data, std::size_t size);
    bool Write(const std::string& text) { return WriteBytes(text.data(), text.size()); }

    // Flushes, syncs and moves the file over the target (copying across file systems).
    bool Commit();
    // Removes the temporary file; the target stays untouched.
    void Abandon();

    const std::filesystem::path& target() const { return m_target; }
    const std::filesystem::path& tempPath() const { return m_tempPath; }
    const std::string& errorText() const { return m_error; }
    bool committed() const { return m_committed; }

private:
    bool Fail(const std::string& what, int err);

    std::filesystem::path m_target;
    std::filesystem::path m_tempPath;
    std::FILE* m_stream = nullptr;
    std::string m_error;
    bool m_committed = false;
};

// Moves a finished file into place, copying when the two are on different file systems.
bool MoveFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                       std::string* errorText);

}  // namespace tarvex
