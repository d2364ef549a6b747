// The raw serial text kept beside a survey: records of a little-endian int32 length and that
// many bytes, one per reading that carried serial text. Column exports can append the text
// of each reading to its row.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace tarvex {

class RawSerialText {
public:
    RawSerialText() = default;
    ~RawSerialText();
    RawSerialText(const RawSerialText&) = delete;
    RawSerialText& operator=(const RawSerialText&) = delete;

    // False when the file cannot be read (the export then goes on without raw text).
    bool Open(const std::string& path);
    bool IsOpen() const { return m_file != nullptr; }

    // The record at the offset, cut at its first LF and then at its first CR (and at a NUL,
    // as text ends there). Empty when the offset or the length does not fit in the file:
    // a damaged side file costs the text, never memory.
    std::string TextAt(int64_t offset);

private:
    std::FILE* m_file = nullptr;
    int64_t m_size = 0;
};

}  // namespace tarvex
