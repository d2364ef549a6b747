// The two files of a File > Utilities log conversion: the input, read in large blocks, and
// the output, written through a temporary file that replaces the target only when the whole
// input was converted (a failure or a cancel leaves an existing output as it was).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/atomic_file.h"
#include "platform/unique_file.h"

namespace tarvex {

class ConversionFiles {
public:
    ConversionFiles(const std::string& inputPath, const std::string& outputPath);

    // False with `message` set when the input cannot be opened, the output names the input or
    // cannot be created (its name and the reason follow the message's first line, e.g. a
    // write-protected output); nothing is written then.
    bool Open(std::string& message);

    std::FILE* input() const { return m_input.get(); }
    AtomicFile& output() { return m_output; }
    // A record (a line) was written: an input that gives none leaves an existing output as
    // it was.
    void CountRecord() { ++m_records; }
    // What the user is told when a write to the output failed: the file and the reason.
    std::string WriteError() const;
    // Bytes read as a share of the input's size in percent (0 while the size is unknown).
    int Percent(std::uintmax_t bytesRead) const;
    // After the last record: false with `message` set on a read error, when no record was
    // written (an existing output stays) or when the output could not be completed.
    bool Finish(std::string& message);

private:
    std::string m_inputPath;
    UniqueFile m_input;
    AtomicFile m_output;
    std::uintmax_t m_size = 0;
    long m_records = 0;
};

}  // namespace tarvex
