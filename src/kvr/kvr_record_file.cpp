/*
 * Moves fixed-size KVR records between files and memory, by three routes. The line functions read
 * through the stream and need it to stand on a line boundary. The block reader takes its start
 * from the stream, then tracks its own offset. The writer tracks where its stream stands to avoid
 * needless seeks.
 */
#include "kvr/kvr_record_file.h"

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <span>

namespace tarvex::kvr {

bool ReadRecord(std::FILE* file, RecordBytes& bytes) {
    return std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool ReadLineStart(std::FILE* file, LineHeader& header, float* lag) {
    RecordBytes bytes;
    if (!ReadRecord(file, bytes)) return false;
    // Set before the LAG read, so a false return can still have changed header.
    header = DecodeLineHeader(bytes);
    if (!ReadRecord(file, bytes)) return false;
    if (lag) *lag = DecodeLag(bytes);
    return true;
}

bool SkipEmptyLines(std::FILE* file, LineHeader& header, float* lag) {
    while (header.DataRecordCount() <= 0 && !header.IsLastLine())
        if (!ReadLineStart(file, header, lag)) return false;
    return true;
}

int64_t DataRecordsAhead(std::FILE* file, int64_t at, int64_t fileSize, LineHeader header) {
    int64_t total = 0;
    for (;;) {
        const int64_t left = std::max<int64_t>(0, (fileSize - at) / kRecordSize);
        const int count = header.DataRecordCount();
        // With 64-byte records, a 640-byte file and at = 128, a first line of 3 records leads to a
        // header at 320. If that line is the last, its data starts at 448 and adds 3, giving 6.
        if (header.IsLastLine() || count < 0 || count >= left) return total + left;
        total += count;
        at += int64_t{count} * kRecordSize;
        RecordBytes bytes;
        if (::pread(fileno(file), bytes.data(), bytes.size(), at) !=
            static_cast<ssize_t>(bytes.size()))
            return total;
        header = DecodeLineHeader(bytes);
        at += 2 * kRecordSize;  // the header and its LAG record
    }
}

namespace {
constexpr std::size_t kBlockRecords = 4096;  // 256 KiB
// A record cut by a block's end is carried in front of the next block.
static_assert(kRecordSize <= ReadAhead::kMaxCarry);
}  // namespace

BlockRecordReader::BlockRecordReader(std::FILE* file)
    : m_ahead(fileno(file), kBlockRecords * kRecordSize) {
    const off_t at = ftello(file);
    m_blockOffset = at < 0 ? 0 : at;
    m_ahead.Seek(m_blockOffset);
}

bool BlockRecordReader::ReadBlockAndTake(RecordBytes& bytes) {
    // A record cut by the block's end: its start goes in front of the next block.
    const std::span<const uint8_t> cut(m_block + m_at, m_size - m_at);
    // Moves to the cut record's first byte, which the new block starts with, so Offset() stays
    // right once m_at is 0.
    m_blockOffset += static_cast<int64_t>(m_at);
    const std::span<const uint8_t> block = m_ahead.Next(cut);
    m_block = block.data();
    m_size = block.size();
    m_at = 0;
    return TakeHeld(bytes);
}

bool BlockRecordReader::Seek(int64_t at) {
    if (at < 0) return false;
    // Emptying the block makes the next Read fetch from the new offset.
    m_at = m_size = 0;
    m_blockOffset = at;
    m_ahead.Seek(at);
    return true;
}

bool RecordWriter::WriteAt(int64_t recordNumber, const RecordBytes& bytes) {
    if (recordNumber < 1) return false;
    if (recordNumber != m_next && fseeko(m_out, RecordOffset(recordNumber, false), SEEK_SET) != 0)
        return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_out) != bytes.size()) return false;
    m_next = recordNumber + 1;
    // Rewriting record 1 after five were written leaves m_end at 6, so Append still adds at the
    // end.
    if (m_next > m_end) m_end = m_next;
    return true;
}

}  // namespace tarvex::kvr
