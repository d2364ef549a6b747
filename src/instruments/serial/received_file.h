// The file a download from an instrument fills as its bytes arrive. They go to a temporary
// file beside the chosen one (the saving path's AtomicFile), each block written and flushed
// at once, so that a full disk stops the download when it happens; the chosen file is
// replaced only when the download commits, so a missing port, a silent instrument or a
// failed write leaves the file the user had as it was.
#pragma once

#include <cstddef>
#include <string>

#include "platform/atomic_file.h"
#include "platform/output_set.h"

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
    // The chosen file, and the temporary file beside it that another program may fill
    // (an outside transfer tool writes it by name).
    std::string target() const { return m_file.target().string(); }
    std::string tempPath() const { return m_file.tempPath().string(); }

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

// How a transfer ends when the line goes ("the line from COM1 was lost"), and what the user is
// told when it went before any data came.
std::string LineLostHow(const std::string& comName);
std::string LineLostBeforeDataText(const std::string& comName, const std::string& path);

// What the user is told of a transfer that ended before the instrument finished: `how` it
// ended ("it was canceled", "the line from COM1 was lost"), the bytes that came and the file
// that keeps them.
std::string CutShortText(const std::string& how, std::size_t bytes, const std::string& kept);

// Keeps what came under CutShortName(file.target()), the chosen file staying as it was, and
// tells the user so (a warning; with offerOpen the question "Do you want to open downloaded
// data?", No the default, since the data are not whole). The file to open, or "" when it is
// not to be opened or could not be kept (which is told too).
std::string KeepCutShort(ReceivedFile& file, const std::string& how, std::size_t bytes,
                         bool offerOpen);

}  // namespace tarvex
