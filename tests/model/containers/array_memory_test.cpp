#include "model/containers/array_memory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

unsigned char PatternByte(std::size_t i, int round) {
    return static_cast<unsigned char>(i * 7 + round);
}

// First byte in [0, size) that does not hold the round's pattern, or `size`.
std::size_t FirstMismatch(const unsigned char* bytes, std::size_t size, int round) {
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] != PatternByte(i, round)) return i;
    }
    return size;
}

// Small heap blocks, survey-sized mappings, and every way between them, up and down; all of
// the old bytes asked to be kept, or only the first of them (the rest held nothing yet).
TEST(ArrayMemory, ResizingKeepsTheBytes) {
    const std::size_t sizes[] = {1000,          5000,           3 * kMiB,      40 * kMiB + 123,
                                 33 * kMiB + 7, 33 * kMiB + 99, 70 * kMiB,     500,
                                 48 * kMiB,     2 * kMiB,       32 * kMiB - 1, 32 * kMiB,
                                 4 * kMiB - 1,  4 * kMiB,       4 * kMiB + 1,  6 * kMiB + 5};
    for (const bool keepAll : {true, false}) {
        unsigned char* block = nullptr;
        std::size_t size = 0;
        int round = 0;
        for (std::size_t next : sizes) {
            SCOPED_TRACE(std::to_string(size) + " -> " + std::to_string(next) +
                         (keepAll ? "" : ", a third kept"));
            const std::size_t asked = keepAll ? size : size / 3;
            auto* resized = static_cast<unsigned char*>(
                keepAll ? ArrayResize(block, size, next) : ArrayResize(block, size, next, asked));
            ASSERT_NE(resized, nullptr);
            const std::size_t kept = std::min(asked, next);
            EXPECT_EQ(FirstMismatch(resized, kept, round), kept);
            block = resized;
            size = next;
            ++round;
            for (std::size_t i = 0; i < size; ++i) block[i] = PatternByte(i, round);
        }
        ArrayFree(block, size);
    }
}

// A survey-sized buffer starts on a huge-page boundary, wherever the system put the mapping,
// so that its first megabytes are on a huge page too; and its slack is its own to keep.
TEST(ArrayMemory, SurveySizedBuffersStartOnAHugePage) {
    constexpr std::uintptr_t kHugePage = 2 * kMiB;
    for (std::size_t size : {4 * kMiB, 5 * kMiB + 17, 33 * kMiB + 7, 78 * kMiB + 1}) {
        SCOPED_TRACE(size);
        auto* block = static_cast<unsigned char*>(ArrayResize(nullptr, 0, size));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kHugePage, 0u);
        for (std::size_t i = 0; i < size; ++i) block[i] = PatternByte(i, 5);
        EXPECT_EQ(FirstMismatch(block, size, 5), size);
        ArrayFree(block, size);
    }
}

TEST(ArrayMemory, ARefusedResizeLeavesTheBufferAsItWas) {
    for (std::size_t size : {std::size_t{4000}, 40 * kMiB}) {
        SCOPED_TRACE(size);
        auto* block = static_cast<unsigned char*>(ArrayResize(nullptr, 0, size));
        ASSERT_NE(block, nullptr);
        for (std::size_t i = 0; i < size; ++i) block[i] = PatternByte(i, 3);
        FailNextArrayAllocations(1);
        EXPECT_EQ(ArrayResize(block, size, 2 * size), nullptr);
        EXPECT_EQ(FirstMismatch(block, size, 3), size);
        ArrayFree(block, size);
    }
}

// The pages made ready ahead of a load keep every byte: those written before, and those
// the loading thread writes while the helpers are at work, front to back or back to front,
// in a survey-sized mapping and in a heap block (which is left alone). Starting and
// finishing twice, or with nothing added, is harmless.
TEST(ArrayMemory, PrefaultingKeepsWhatIsWrittenMeanwhile) {
    using enum ArrayPrefault::Fill;
    for (const ArrayPrefault::Fill fill : {FrontToBack, BackToFront}) {
        for (std::size_t size : {40 * kMiB + 123, std::size_t{3000}}) {
            SCOPED_TRACE(size);
            auto* block = static_cast<unsigned char*>(ArrayResize(nullptr, 0, size));
            ASSERT_NE(block, nullptr);
            const std::size_t written = size / 3 + 5;  // not on a page boundary
            for (std::size_t i = 0; i < written; ++i) block[i] = PatternByte(i, 1);
            {
                ArrayPrefault prefault;
                prefault.Add(block, written, size, fill);
                prefault.Start();
                prefault.Start();
                for (std::size_t k = written; k < size; ++k) {
                    const std::size_t i = fill == FrontToBack ? k : size - 1 - (k - written);
                    block[i] = PatternByte(i, 1);
                }
                prefault.Finish();
            }
            EXPECT_EQ(FirstMismatch(block, size, 1), size);
            ArrayFree(block, size);
        }
    }
    ArrayPrefault nothing;
    nothing.Start();
    nothing.Finish();
}

// Any memory's pages may be made ready, a heap block in use included (a picture's pixels):
// not one byte of it, nor of its neighbours on the same pages, changes, whether written
// before, written meanwhile, or still as the allocation gave it.
TEST(ArrayMemory, PrefaultingTheWholePagesOfAnyBlockKeepsEveryByte) {
    constexpr std::size_t kPage = 4096;
    for (std::size_t size : {9 * kMiB + 77, std::size_t{3000}}) {
        SCOPED_TRACE(size);
        const std::size_t total = size + 2 * kPage;
        // Cleared by the allocation, and mostly not yet touched: fresh pages for the helpers.
        std::unique_ptr<unsigned char, decltype(&std::free)> memory(
            static_cast<unsigned char*>(std::calloc(total, 1)), &std::free);
        ASSERT_NE(memory, nullptr);
        unsigned char* all = memory.get();
        unsigned char* block = all + kPage / 2 + 3;  // on no page boundary
        const auto written = [&](std::size_t i) { return i % 1001 == 0; };
        for (std::size_t i = 0; i < total / 3; ++i)
            if (written(i)) all[i] = PatternByte(i, 2);
        {
            ArrayPrefault prefault;
            prefault.AddPagesOf(block, size);
            prefault.Start();
            for (std::size_t i = total / 3; i < total; ++i)
                if (written(i)) all[i] = PatternByte(i, 2);
            prefault.Finish();
        }
        std::size_t mismatch = total;
        for (std::size_t i = 0; i < total && mismatch == total; ++i)
            if (all[i] != (written(i) ? PatternByte(i, 2) : 0)) mismatch = i;
        EXPECT_EQ(mismatch, total);
    }
}

}  // namespace
}  // namespace tarvex
