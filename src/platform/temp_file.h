// Temporary files in $TMPDIR (else /tmp), made with mkstemp.
#pragma once

#include <string>
#include <string_view>

namespace tarvex {

// The folder temporary files go to: $TMPDIR when set and not empty, else /tmp.
std::string TempDirectory();

class TempFile {
public:
    enum class Lifetime {
        DeleteOnClose,    // unlinked at once: the data vanish with the descriptor
        RemoveOnDestroy,  // a named file, removed when this object is destroyed
        Keep,             // a named file the caller takes over
    };

    // Creates TempDirectory()/<prefix>XXXXXX. Check ok(); on failure errorText() says why.
    static TempFile Create(std::string_view prefix, Lifetime lifetime);

    TempFile() = default;
    TempFile(TempFile&& other) noexcept;
    TempFile& operator=(TempFile&& other) noexcept;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile();

    bool ok() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    // The name it was created under (for messages; gone already for DeleteOnClose).
    const std::string& path() const { return m_path; }
    const std::string& errorText() const { return m_error; }
    int errorNumber() const { return m_errno; }  // the system's reason for a failed Create

    // Closes the descriptor now; a RemoveOnDestroy file stays until destruction.
    void Close();
    // Hands the named file over to the caller: nothing is removed later.
    std::string Release();

private:
    void Reset();

    int m_fd = -1;
    std::string m_path;
    std::string m_error;
    int m_errno = 0;
    Lifetime m_lifetime = Lifetime::DeleteOnClose;
};

}  // namespace tarvex
