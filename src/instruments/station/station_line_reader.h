// Reads a station file line by line the way every instrument importer has always cut it:
// at most n bytes per call, a line ends at CR (one LF right after it is skipped when it was
// read in the same piece), and a line longer than n - 1 characters comes back in pieces of
// n characters. A bare LF also ends a line, so files written with LF-only line ends read
// line by line, and a UTF-8 byte-order mark before the first line is no part of it. The file
// is read through one large buffer instead of a read and a seek per line, with exactly the
// same lines as a result.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

namespace tarvex {

// The piece length the T-430 reader asks for; its line buffers hold one byte more.
constexpr int kStationLineChunk = 280;
constexpr std::size_t kStationLoadBuffer = 1 << 20;
constexpr std::size_t kStationSniffBuffer = 16 << 10;

class StationLineReader {
public:
    // Reads from the file's current position; the file stays open and owned by the caller.
    // A load reads through a large buffer; a sniff of the first lines asks for a small one
    // (never below kStationSniffBuffer), so that recognising a file costs a bounded read.
    explicit StationLineReader(std::FILE* file, std::size_t bufferSize = kStationLoadBuffer);

    // 1 with the next line in buffer (room for n + 1 bytes, NUL-terminated, without its
    // line end), 0 at the end of the file.
    int ReadLine(char* buffer, int n);
    // The length of the line ReadLine gave last: beyond strlen when the line holds a NUL byte
    // (the buffer's text then ends at the first). Readers refuse such a line rather than read
    // what stands before its NUL.
    std::size_t LastLength() const { return m_lastLength; }

    // Back to the start of the file; read again only when the buffer no longer holds it.
    void Rewind();
    // Length of the file in bytes (0 when it cannot be told).
    std::int64_t FileLength() const;

private:
    // Makes at least `want` bytes available unless the file ends first.
    void Fill(std::size_t want);

    std::FILE* m_file;
    std::vector<char> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_eof = false;
    char m_previous = 0;  // the last byte handed out or skipped
    std::size_t m_lastLength = 0;
    // The buffer holds the file from its first byte: a rewind needs no second read.
    bool m_holdsFileStart = false;
    // The next line is the file's first: a UTF-8 byte-order mark before it is no part of it.
    bool m_atFileStart = false;
};

}  // namespace tarvex
