// Where a record container keeps its elements once memory has run out: a temporary file
// in $TMPDIR that is unlinked at once, so it vanishes with the container (or the process).
#pragma once

#include <cstddef>
#include <string>

#include "platform/temp_file.h"

namespace tarvex {

class RecordFile {
public:
    // Makes the file ("TVX" prefix). When that fails the user is told
    // "FAILED TO CREATE TEMPORARY FILE" and false comes back.
    bool Create();
    bool IsOpen() const { return m_file.ok(); }
    // The name it had before it was unlinked (diagnostics only).
    const std::string& Name() const { return m_file.path(); }

    // Whole-range reads and writes at a byte offset; false on any short transfer.
    bool Read(std::size_t offset, void* data, std::size_t size) const;
    bool Write(std::size_t offset, const void* data, std::size_t size);

private:
    TempFile m_file;
};

}  // namespace tarvex
