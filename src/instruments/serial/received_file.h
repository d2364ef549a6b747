// The file a download from an instrument fills as its bytes arrive. They go to a temporary
// file beside the chosen one (the saving path's AtomicFile), each block written and flushed
// at once, so that a full disk stops the download when it happens; the chosen file is
// replaced only when the download commits, so a missing port, a silent instrument or a
// failed write leaves the file the user had as it was.
#pragma once

#include <cstddef>
#include <string>

#include "platform/atomic_file.h"

namespace tarvex {

class ReceivedFile {
public:
    // What came whole but cannot replace the chosen file is kept beside it and named.
    explicit ReceivedFile(const std::string& target) : m_file(target) { m_file.KeepWhenNotMoved(); }

    // Creates the temporary file; false with error() naming the file and the reason.
    bool Open();
    // Writes and flushes the bytes; false with error() naming the file and the reason.
    bool Append(const void* bytes, std::size_t count);
    // Bytes written so far.
    std::size_t size() const { return m_size; }

    // Moves what came over the chosen file; false with error().
    bool Commit();
    // Keeps what came under another name (the chosen file stays as it was); false with
    // error().
    bool CommitAs(const std::string& other);

    const std::string& error() const { return m_error; }

private:
    AtomicFile m_file;
    std::size_t m_size = 0;
    std::string m_error;
};

// "<name>-cut-short<extension>" beside `path`, numbered ("-cut-short-2", ...) past names
// that exist: where a download that lost its line keeps what arrived.
std::string CutShortName(const std::string& path);

}  // namespace tarvex
