// Where a KVR open writes its records: the document's readings and positions, newest first,
// in containers sized from the file, so that no second pass turns them round.
#pragma once

#include <cstdint>

#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/records/kvr_records.h"

namespace tarvex {

// The values a KVR record puts into the pool: the 16 fields and, last, the line, which the
// pool holds once per run of records on the same line.
constexpr int kKvrReadChannels = kvr::kDataFieldCount + 1;
constexpr int kKvrLineChannel = kvr::kDataFieldCount;

// Reading slots a load fills in place, in the readings' form: one of the two is set. A
// compact slot keeps the reading's flags and time; the rest is the container's form, which
// the load has made the reading's own.
struct KvrReadingSlots {
    TReading* full = nullptr;
    TCompactReading* compact = nullptr;

    explicit operator bool() const { return full || compact; }
    void Put(int i, const TReading& reading) const {
        if (compact)
            compact[i] = {reading.GetFlags(), reading.GetTime()};
        else
            full[i] = reading;
    }
    // Moves count slots from `from` to `to`.
    void Move(int to, int from, int count) const;
};

// The document's readings and positions, newest first, written where they end up: the
// records come oldest first, so they fill the containers' uncounted slots from the top down,
// starting at the slot of the oldest record the line headers count. A base station keeps its
// positions in file order, filled from the bottom up. Each position keeps its own slot as its
// reading index. Only a file that holds fewer or more records than its headers count has its
// records moved once, at the end or when the room below runs out.
struct NewestFirstPlace {
    KvrReadingSlots readings;
    // The positions' slots, in the container's form: one of the two is set.
    TPosition* positions = nullptr;
    TCompactPosition* compactPositions = nullptr;
    bool positionsInFileOrder = false;
    int room = 0;  // uncounted slots in both containers
    int end = 0;   // one past the oldest record's slot
    int next = 0;  // the slot of the next record read
    int filled = 0;

    int64_t firstValue = 0;  // the pool index of the first record's values

    bool Active() const { return static_cast<bool>(readings); }

    // Sizes the empty containers (the value pool and the readings in their compact forms,
    // and the positions in theirs with positionForm when one is given) for a file of fileRecords
    // 64-byte records whose line headers count `counted` data records, and opens the place in them.
    // Not active when memory cannot hold them: the records are then added one by one.
    static NewestFirstPlace ForLoad(TReadingArray& readingArray, TPositionArray& positionArray,
                                    TSensorArray* pool, int64_t fileRecords, int64_t counted,
                                    bool positionsInFileOrder,
                                    const CompactPositionForm* positionForm = nullptr);

    // Opens the place when every record of the file fits in place in all three containers.
    static NewestFirstPlace Open(TReadingArray& readingArray, TPositionArray& positionArray,
                                 TSensorArray* pool, int records, int counted,
                                 bool positionsInFileOrder);

    // Makes room below for n more records: the records so far move to the top of the room.
    void MakeRoomFor(int n);

    // Turns the compact positions full, the records filled so far kept in their slots (as
    // the compact form's (line, lag) table runs out); false when memory cannot hold them.
    bool UsePositionsFullForm(TPositionArray& positionArray);

    // Counts the records filled in both containers, moved down to slot 0 first where they do
    // not start there (the positions' reading indices follow them; a compact position's is
    // its slot, and compact readings' values are where the newest-first order puts them).
    void Close(TReadingArray& readingArray, TPositionArray& positionArray);

private:
    // Moves count positions from slot `from` to slot `to`, in the positions' form.
    void MovePositions(int to, int from, int count);
};

}  // namespace tarvex
