#include "platform/read_ahead.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

constexpr std::size_t kBlock = 4096;
// Whole pieces of this size are taken from each block; what is left of one is carried.
constexpr std::size_t kPiece = 64 + 36;

struct ScratchFile {
    explicit ScratchFile(std::size_t size) : file(std::tmpfile(), std::fclose) {
        bytes.resize(size);
        // Bytes that tell their place: a piece read twice, dropped or moved shows.
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
        if (size) std::fwrite(bytes.data(), 1, size, file.get());
        std::fflush(file.get());
    }
    int fd() const { return fileno(file.get()); }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file;
    std::vector<uint8_t> bytes;
};

// Takes whole pieces from the blocks, as a record reader does, keeping every byte taken, the
// last piece's cut end included.
struct PieceTaker {
    explicit PieceTaker(ReadAhead& reader) : ahead(reader) {}
    // Takes pieces till `count` more are taken or the file ends; what was taken.
    const std::vector<uint8_t>& Take(std::size_t count = SIZE_MAX) {
        for (std::size_t n = 0;;) {
            while (block.size() - at >= kPiece && n < count) {
                taken.insert(taken.end(), block.begin() + at, block.begin() + at + kPiece);
                at += kPiece;
                ++n;
            }
            if (n == count) return taken;
            const std::span<const uint8_t> cut = block.subspan(at);
            block = ahead.Next(cut);
            at = 0;
            if (block.size() == cut.size()) {
                taken.insert(taken.end(), block.begin(), block.end());
                return taken;
            }
        }
    }
    // Starts again, the reader having been sent elsewhere.
    void Restart() {
        taken.clear();
        block = {};
        at = 0;
    }
    ReadAhead& ahead;
    std::span<const uint8_t> block;
    std::size_t at = 0;
    std::vector<uint8_t> taken;
};

std::vector<uint8_t> From(const ScratchFile& f, std::size_t at) {
    return {f.bytes.begin() + static_cast<std::ptrdiff_t>(std::min(at, f.bytes.size())),
            f.bytes.end()};
}

// Files read on the reader's thread (no more than a few blocks) and ahead on a thread of their
// own, ending on a block's end, on a piece's end and inside both, from their start and from an
// offset that cuts the blocks across the pieces.
TEST(ReadAhead, GivesEveryByteOnceInOrderWithTheCutPieceCarried) {
    const std::size_t threaded = (ReadAhead::kBlocksWorthAThread + 3) * kBlock;
    const std::size_t sizes[] = {0,
                                 1,
                                 kPiece - 1,
                                 kBlock,
                                 kBlock + 7,
                                 3 * kBlock,
                                 threaded,
                                 threaded + 1,
                                 threaded + kPiece * 5,
                                 97 * kBlock + 1234};
    for (const std::size_t size : sizes) {
        for (const std::size_t offset : {std::size_t{0}, std::size_t{13}}) {
            for (const int ahead : {1, 4}) {
                SCOPED_TRACE(testing::Message() << "size " << size << ", from " << offset
                                                << ", blocks ahead " << ahead);
                const ScratchFile f(size);
                ReadAhead reader(f.fd(), kBlock, ahead);
                reader.Seek(static_cast<int64_t>(offset));
                EXPECT_EQ(PieceTaker(reader).Take(), From(f, offset));
                // Asked again at the end, it gives nothing new.
                EXPECT_TRUE(reader.Next().empty());
            }
        }
    }
}

// A reader that goes elsewhere while blocks are read ahead (a damaged line's records are
// looked for there) reads on from there, back or forth; one left midway stops its thread.
TEST(ReadAhead, ReadsOnFromWhereItIsSentAndStopsWhenLeftMidway) {
    const ScratchFile f(200 * kBlock + 55);
    ReadAhead reader(f.fd(), kBlock);
    reader.Seek(0);
    PieceTaker taker(reader);
    EXPECT_EQ(taker.Take(30), std::vector<uint8_t>(f.bytes.begin(), f.bytes.begin() + 30 * kPiece));
    for (const std::size_t at : {150 * kBlock + 3, std::size_t{5}, 199 * kBlock, 60 * kBlock}) {
        SCOPED_TRACE(at);
        reader.Seek(static_cast<int64_t>(at));
        taker.Restart();
        EXPECT_EQ(taker.Take(), From(f, at));
    }
    reader.Seek(17);
    taker.Restart();
    EXPECT_EQ(taker.Take(10),
              std::vector<uint8_t>(f.bytes.begin() + 17, f.bytes.begin() + 17 + 10 * kPiece));
    // Destroyed here, with the thread waiting for room ahead.
}

// A file cut short by another program while it is read gives what it still held and ends.
TEST(ReadAhead, AFileCutShortWhileReadEndsWithWhatItHeld) {
    const ScratchFile f(100 * kBlock);
    ReadAhead reader(f.fd(), kBlock);
    reader.Seek(0);
    PieceTaker taker(reader);
    taker.Take(5);
    ASSERT_EQ(::ftruncate(f.fd(), 20 * kBlock + 9), 0);
    const std::vector<uint8_t>& taken = taker.Take();
    ASSERT_GE(taken.size(), 20 * kBlock + 9);
    ASSERT_LE(taken.size(), f.bytes.size());
    EXPECT_TRUE(std::equal(taken.begin(), taken.end(), f.bytes.begin()));
}

}  // namespace
}  // namespace tarvex
