#include "model/containers/huge_page_vector.h"

#include <cstdint>
#include <new>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "model/containers/array_memory.h"
#include "views/map/map_scene.h"

namespace tarvex {
namespace {

MapPrimitive Numbered(int k) {
    MapPrimitive m;
    m.kind = k % 3 ? MapPrimitive::Kind::Line : MapPrimitive::Kind::Dot;
    m.a = {k, -k};
    m.b = {k / 7, k % 11};
    return m;
}

// The same random mix of appends, erasures and clears on the array and on a std::vector,
// from a few elements to past the size where the array leaves the heap for a mapping of its
// own (at once or doubling all the way, and again after a clear has kept that mapping): the
// two hold the same elements at every step that moves memory.
TEST(HugePageVector, HoldsWhatAVectorHoldsAcrossEveryKindOfMemory) {
    struct Case {
        const char* what;
        int appends;
        int eraseOneIn;  // an erasure after about this many appends (0: none)
        bool clearHalfWay;
        bool stepByStep = false;
    } cases[] = {
        {"a few", 40, 3, false},
        {"heap only", 5000, 50, false},
        {"onto a mapping", 400000, 1000, false},
        {"mapping kept through a clear", 400000, 0, true},
        {"step by step onto a mapping", 400000, 300, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::mt19937 random(static_cast<unsigned>(c.appends));
        HugePageVector<MapPrimitive> array;
        if (c.stepByStep) array.GrowStepByStep();
        std::vector<MapPrimitive> expected;
        std::size_t capacityBefore = 0;
        for (int k = 0; k < c.appends; ++k) {
            if (c.clearHalfWay && k == c.appends / 2) {
                capacityBefore = array.capacity();
                array.clear();
                expected.clear();
                EXPECT_TRUE(array.empty());
            }
            const std::size_t capacity = array.capacity();
            array.push_back(Numbered(k));
            expected.push_back(Numbered(k));
            if (c.eraseOneIn && random() % static_cast<unsigned>(c.eraseOneIn) == 0) {
                const std::size_t at = random() % expected.size();
                EXPECT_EQ(array.erase(array.begin() + at), array.begin() + at);
                expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
            }
            if (array.capacity() != capacity) {
                ASSERT_TRUE(array == expected) << "grown at " << k;
            }
        }
        EXPECT_TRUE(array == expected);
        ASSERT_FALSE(array.empty());
        EXPECT_EQ(array.back(), expected.back());
        if (c.clearHalfWay) {
            EXPECT_EQ(array.capacity(), capacityBefore);
        }
        // Copies and moves take every element along.
        HugePageVector<MapPrimitive> copy(array), assigned;
        assigned = array;
        EXPECT_TRUE(copy == array);
        EXPECT_TRUE(assigned == expected);
        HugePageVector<MapPrimitive> moved(std::move(copy));
        EXPECT_TRUE(moved == expected);
        EXPECT_TRUE(copy.empty());
        assigned = std::move(moved);
        EXPECT_TRUE(assigned == expected);
    }
}

// Growing without filling keeps what was there, and assign sets every element, also where
// the memory held something before.
TEST(HugePageVector, ResizingForOverwriteKeepsTheElementsHeld) {
    HugePageVector<std::uint64_t> words;
    words.assign(1000, ~std::uint64_t{0});
    for (std::size_t k = 0; k < 1000; ++k) words[k] = k;
    for (const std::size_t n : {std::size_t{2000}, std::size_t{1} << 20, std::size_t{3} << 20}) {
        words.resize_for_overwrite(n);
        ASSERT_EQ(words.size(), n);
        for (std::size_t k = 0; k < 1000; ++k) ASSERT_EQ(words[k], k);
    }
    words.clear();
    words.assign(1 << 20, 5);
    for (const std::uint64_t w : words) ASSERT_EQ(w, 5u);
}

// When memory is refused, growth throws and the array keeps what it held, as a vector does:
// a pass that runs out of room can then go on a smaller way.
TEST(HugePageVector, RefusedMemoryThrowsAndKeepsTheElements) {
    HugePageVector<MapPrimitive> array;
    for (int k = 0; k < 100; ++k) array.push_back(Numbered(k));
    const HugePageVector<MapPrimitive> before = array;
    FailNextArrayAllocations(1);
    EXPECT_THROW(array.reserve(1 << 20), std::bad_alloc);
    EXPECT_TRUE(array == before);
    FailNextArrayAllocations(1);
    EXPECT_THROW(for (int k = 0; k < 1000; ++k) array.push_back(Numbered(k)), std::bad_alloc);
    ASSERT_GE(array.size(), before.size());
    for (std::size_t k = 0; k < before.size(); ++k) ASSERT_EQ(array[k], before[k]);
    FailNextArrayAllocations(0);
}

}  // namespace
}  // namespace tarvex
