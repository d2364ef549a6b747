#include "kvr/kvr_line_span.h"

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "kvr/kvr_record_fault.h"

namespace tarvex::kvr {

namespace {

constexpr int64_t kProbeBlock = int64_t{1} << 16;

// The bytes the probes of one line read into, left as the reads leave them: the fresh pages
// a buffer touches cost more than the reads that fill them, so it is no bigger than what is
// left of the file, and small enough for the heap to hand the same pages out again.
class ProbeBuffer {
public:
    // room: the most bytes a read of the line can give.
    explicit ProbeBuffer(int64_t room)
        : m_size(static_cast<std::size_t>(std::clamp<int64_t>(room, kRecordSize, kProbeBlock))),
          m_bytes(new uint8_t[m_size]) {}
    uint8_t* data() const { return m_bytes.get(); }
    std::size_t size() const { return m_size; }

private:
    std::size_t m_size;
    std::unique_ptr<uint8_t[]> m_bytes;
};

// Records read at any offset through one block of the file kept in memory: a walk forwards
// (or backwards) reads a block ahead of (or behind) where it stands.
class RecordProbe {
public:
    RecordProbe(std::FILE* file, ProbeBuffer& block) : m_fd(fileno(file)), m_block(block) {}

    bool At(int64_t at, bool backwards, RecordBytes& bytes) {
        if (at < 0) return false;
        if (at < m_from || at + kRecordSize > m_from + m_size) {
            const auto room = static_cast<int64_t>(m_block.size());
            const int64_t from = backwards ? std::max<int64_t>(0, at + kRecordSize - room) : at;
            const ssize_t got = ::pread(m_fd, m_block.data(), m_block.size(), from);
            m_from = from;
            m_size = got < 0 ? 0 : got;
            if (at + kRecordSize > m_from + m_size) return false;
        }
        std::memcpy(bytes.data(), m_block.data() + (at - m_from), bytes.size());
        return true;
    }

private:
    int m_fd;
    ProbeBuffer& m_block;
    int64_t m_from = 0;
    int64_t m_size = 0;
};

// Whether the line after `header` starts at byte `at`: the header the chain points at (its
// own number agrees), the LAG record right after it. Looked for among other bytes (strict), its
// LAG record's number must agree as well.
bool NextLineStartsAt(int fd, int64_t at, const LineHeader& header, bool strict) {
    LineStartAsRead next;
    return ReadLineStartAt(fd, at, next) && StartsLineAfter(header, next, strict);
}

// The first byte from `from` to `last` at which the line after `header` starts; -1 if none.
int64_t FindNextLineStart(int fd, int64_t from, int64_t last, const LineHeader& header,
                          ProbeBuffer& block) {
    constexpr int kAt = 20;  // where a header holds its own record number
    uint8_t number[4];
    for (int i = 0; i < 4; ++i)
        number[i] = static_cast<uint8_t>(static_cast<uint32_t>(header.nextHeaderIndex) >> (8 * i));
    for (int64_t at = from; at <= last;) {
        const int64_t want =
            std::min<int64_t>(static_cast<int64_t>(block.size()), last - at + kAt + 4);
        const ssize_t got = ::pread(fd, block.data(), static_cast<std::size_t>(want), at);
        if (got < kAt + 4) return -1;
        const uint8_t* end = block.data() + got;
        for (const uint8_t* p = block.data() + kAt;
             (p = static_cast<const uint8_t*>(
                  memmem(p, static_cast<std::size_t>(end - p), number, sizeof number))) != nullptr;
             ++p) {
            const int64_t candidate = at + (p - block.data()) - kAt;
            if (candidate > last) return -1;
            if (NextLineStartsAt(fd, candidate, header, true)) return candidate;
        }
        at += got - (kAt + 4) + 1;
    }
    return -1;
}

// How many records from byte `at` on (backwards: those that end at `at`, back from there)
// are whole and continue one another, up to `limit`.
int64_t WholeRun(RecordProbe& probe, int64_t at, int64_t limit, bool backwards) {
    DataRecord previous{};
    int64_t n = 0;
    for (; n < limit; ++n) {
        RecordBytes bytes;
        const int64_t offset = backwards ? at - (n + 1) * kRecordSize : at + n * kRecordSize;
        if (!probe.At(offset, backwards, bytes)) break;
        const DataRecord r = DecodeDataRecord(bytes);
        if (!IsSoundDataRecord(r)) break;
        if (n > 0 && !(backwards ? RecordContinues(r, previous) : RecordContinues(previous, r)))
            break;
        previous = r;
    }
    return n;
}

}  // namespace

bool RecordContinues(const DataRecord& before, const DataRecord& after) {
    if (after[kFiducial] < before[kFiducial]) return false;
    if (after[kTime] >= before[kTime]) return true;
    return before[kTime] >= 230000.0f && after[kTime] < 10000.0f;
}

bool ReadLineStartAt(int fd, int64_t at, LineStartAsRead& start) {
    uint8_t two[2 * kRecordSize];
    if (at < 0 || ::pread(fd, two, sizeof two, at) != static_cast<ssize_t>(sizeof two))
        return false;
    std::memcpy(start.header.data(), two, kRecordSize);
    std::memcpy(start.lag.data(), two + kRecordSize, kRecordSize);
    return true;
}

bool StartsLineAfter(const LineHeader& header, const LineStartAsRead& next, bool strict) {
    const LineHeader nextHeader = DecodeLineHeader(next.header);
    return nextHeader.headerIndex == header.nextHeaderIndex &&
           (!strict || int64_t{nextHeader.lagIndex} == int64_t{nextHeader.headerIndex} + 1) &&
           IsLagRecord(next.lag);
}

LineSpan FindLineSpan(std::FILE* file, int64_t start, int64_t fileSize, const LineHeader& header) {
    LineSpan span;
    const int fd = fileno(file);
    const int64_t left = std::max<int64_t>(0, fileSize - start);
    int64_t expected = std::max(0, header.DataRecordCount());
    int64_t end = fileSize;
    bool endKnown = true;
    const int64_t countedEnd = start + expected * kRecordSize;
    if (header.IsLastLine()) {
        // The last line runs to the end of the file whatever it counts (the old format counts
        // one record short): only a piece of a record there tells of lost bytes.
        if (left % kRecordSize == 0) return span;
        expected = std::max(expected, (left + kRecordSize - 1) / kRecordSize);
    } else if (NextLineStartsAt(fd, countedEnd, header, false)) {
        return span;
    }
    // The line is not sound: what is left of the file is read for it through one buffer.
    ProbeBuffer block(left);
    if (!header.IsLastLine()) {
        // Bytes lost inside the line bring the next line's start closer.
        end = FindNextLineStart(fd, start, std::min(countedEnd, fileSize - 2 * kRecordSize), header,
                                block);
        span.nextLineAt = end;
        endKnown = end >= 0;
        if (!endKnown) end = fileSize;
    }
    span.sound = false;
    RecordProbe probe(file, block);
    const int64_t room = (end - start) / kRecordSize;
    span.head = WholeRun(probe, start, std::min(room, expected), false);
    if (endKnown) {
        span.tail = std::min(WholeRun(probe, end, room, true), room - span.head);
        span.tailAt = end - span.tail * kRecordSize;
        span.lostBytes = std::max<int64_t>(0, expected * kRecordSize - (end - start));
    }
    span.unread = std::max<int64_t>(0, expected - span.head - span.tail);
    span.cutShort = span.unread > 0 && span.tail == 0 && span.nextLineAt < 0 && span.head == room;
    return span;
}

}  // namespace tarvex::kvr
