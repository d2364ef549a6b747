// Where a record container keeps its elements once memory has run out: a temporary file
// in $TMPDIR that is unlinked at once, so it vanishes with the container (or the process).
// The file is mapped into memory, so record access costs a copy rather than a system call
// and the page cache does the I/O; when it cannot be mapped, or the process runs under an
// address-space limit, reads and writes go through a few blocks held in memory
// (RecordBlockCache).
//
// A file that cannot be made, or that the disk has no room for, tells the user once,
// naming the folder and the system's reason: records that neither memory nor the disk
// can hold are lost to the container, and the user must know why. Other containers
// failing the same way before any file gets room again say nothing more.
#pragma once

#include <cstddef>
#include <string>

#include "model/containers/record_block_cache.h"
#include "platform/temp_file.h"

namespace tarvex {

class RecordFile {
public:
    RecordFile() = default;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    ~RecordFile();

    // Makes the file ("TVX" prefix), dropping any earlier one. When that fails the user is
    // told "FAILED TO CREATE TEMPORARY FILE" with the folder and the reason, and false
    // comes back.
    bool Create();
    bool IsOpen() const { return m_file.ok(); }
    // The name it had before it was unlinked (diagnostics only).
    const std::string& Name() const { return m_file.path(); }

    // Whole-range reads and writes at a byte offset. A read past what was written, or a
    // write the disk has no room for, gives false; a failed write is reported (once).
    bool Read(std::size_t offset, void* data, std::size_t size) const;
    bool Write(std::size_t offset, const void* data, std::size_t size);

private:
    // Makes the file (and its mapping) at least `bytes` long. Disk space is reserved
    // before it is mapped: touching a mapped page the disk cannot hold would kill the
    // program instead of failing one write.
    bool Reserve(std::size_t bytes);
    void Unmap();
    // Shows `what` with the folder and the reason, unless a failure was shown already.
    void Report(const char* what, int error);

    TempFile m_file;
    mutable RecordBlockCache m_cache;  // only while there is no mapping
    unsigned char* m_pMap = nullptr;
    std::size_t m_nReserved = 0;  // bytes allocated in the file (and mapped, when mapped)
    std::size_t m_nLength = 0;    // end of what has been written
    bool m_bMapFailed = false;
    std::string m_strFolder;  // where the file was (to be) made
    bool m_bReported = false;
};

// Test hook: while true, record files are not mapped, as under an address-space limit
// (which sanitizer builds cannot set).
void RefuseRecordFileMappings(bool refuse);

}  // namespace tarvex
