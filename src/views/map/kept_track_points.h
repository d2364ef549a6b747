// What the plan map keeps of a big survey's positions from one redraw to the next: each
// position's point in whole world units (8 bytes against the record's 78) and whether its
// segment looks like the one before it, so that the two draw alike whenever they fall on one
// pixel. A redraw at a new zoom or size reads these to find the runs of positions it steps
// over, instead of reading every record again.
#pragma once

#include <cstdint>
#include <vector>

#include "model/containers/huge_page_vector.h"
#include "model/records/int_geometry.h"

namespace tarvex {

// Names the present contents of a survey's positions: while the container and its count of
// changes are the same, so is every position. An empty stamp names nothing.
struct PositionsStamp {
    const void* container = nullptr;
    std::uint64_t changes = 0;
    bool Empty() const { return container == nullptr; }
    bool operator==(const PositionsStamp&) const = default;
};

struct KeptTrackPoints {
    // A line's positions, first .. last, in the survey's position order.
    struct Line {
        int first = 0, last = 0;
        bool operator==(const Line&) const = default;
    };
    // What the points and bits were made from. They hold while the positions, the lines
    // drawn and the flagged readings are the same; anything else makes them again.
    struct Source {
        PositionsStamp positions;
        std::vector<Line> lines;
        std::vector<int> flaggedReadings;
        int readingEnd = 0;
        bool operator==(const Source&) const = default;
    };

    bool valid = false;
    Source source;
    int lowest = 0;                          // position index of points[0]
    HugePageVector<TIntPoint> points;        // every position lowest ..
    HugePageVector<std::uint64_t> sameLook;  // bit k: position lowest + k draws as the one before

    bool Holds(const Source& s) const { return valid && source == s; }
    // Gives the memory back, as when the survey goes.
    void Forget() {
        valid = false;
        source = {};
        points.Release();
        sameLook.Release();
    }
};

}  // namespace tarvex
