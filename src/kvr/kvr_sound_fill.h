// The open of a sound KVR database on several threads. Most databases are sound: every line
// lies where its header puts it, and every record is whole, sound and in time with its
// neighbours. Such a database is read a range of whole lines to a thread, and each record is
// written straight to the slots the one-thread walk would give it. A database that is not
// sound is left to that walk, which tells what it leaves out: the threads write only slots
// that are not counted yet, so nothing of theirs stays.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "model/numeric/trunc_to_int.h"
#include "model/records/compact_position.h"
#include "model/records/compact_reading.h"
#include "model/records/dense_sensor_group.h"
#include "model/records/kvr_records.h"
#include "platform/progress.h"

namespace tarvex::kvr {

// A record's values as a dense group holds them: its float32 as they are, none flagged.
inline void PutDenseGroup(const DataRecord& record, TDenseSensorGroup* to) {
    static_assert(sizeof(DataRecord) == sizeof(TDenseSensorGroup::m_values));
    auto* bytes = reinterpret_cast<unsigned char*>(to);
    std::memcpy(bytes, record.data(), sizeof record);
    const uint16_t noFlags = 0;
    std::memcpy(bytes + sizeof record, &noFlags, sizeof noFlags);
}

// A record's compact position: its coordinates as the file gave them, its time code and
// fiducial, and the index of its (line, lag) pair in the positions' form.
inline TCompactPosition CompactPositionOf(const DataRecord& record, double code, int pair) {
    return {TCompactPosition::FlagsAndPair(0, pair), record[kXLocation], record[kYLocation], code,
            TruncToInt(record[kFiducial])};
}

// A line of data records, where the plan below found it.
struct SoundLine {
    int64_t dataAt = 0;  // the offset of its first data record
    int64_t records = 0;
    int number = 0;
    float lag = 0.0f;
    int pair = -1;  // its (line, lag) pair in the positions' form, set by the caller
};

inline int64_t RecordsOf(const std::vector<SoundLine>& lines) {
    int64_t records = 0;
    for (const SoundLine& line : lines) records += line.records;
    return records;
}

// The lines of data records from the line that starts at byte `at` to the end of the file,
// when each lies where its header puts it, as the walk would take them (lines that hold no
// data record are passed over), and every line's start, as the walk would read them, to
// asRead. False, with lines and asRead left as they were, when a line is not so or the file
// ends inside one: the walk then reads the file and tells what it finds.
bool PlanSoundLines(int fd, int64_t fileSize, int64_t at, std::vector<SoundLine>& lines,
                    std::vector<LineStartAsRead>& asRead);

// Where the records of the planned lines go, record j counted from the first line's first.
struct SoundFillSlots {
    TDenseSensorGroup* values = nullptr;  // values[j]
    // Newest first, from slot `top` down; a base station's positions in file order, from 0 up.
    TCompactReading* readings = nullptr;
    TCompactPosition* positions = nullptr;
    int64_t top = 0;
    bool positionsInFileOrder = false;
    uint8_t readingFlags = 0;  // every reading's
    int baseYear = 0;

    TCompactReading& ReadingOf(int64_t j) const { return readings[top - j]; }
    TCompactPosition& PositionOf(int64_t j) const {
        return positions[positionsInFileOrder ? j : top - j];
    }
};

enum class SoundFillOutcome {
    Filled,
    NotSound,   // a record is not sound or out of time with its neighbours: nothing is counted
    Cancelled,  // the user asked to stop
};

struct SoundFillResult {
    SoundFillOutcome outcome = SoundFillOutcome::NotSound;
    int64_t records = 0;
    bool duplicateTime = false;  // two records one after the other share a time code
};

// Fills the slots from the planned lines on several threads, the caller's among them, which
// reports progress and asks after Cancel between the parts it reads. Days are counted as the
// walk counts them: a record timed before the one before it starts a new day. started is
// called once the threads are made: a thread made while page helpers hold the process's
// memory map waits for them, so those start then.
SoundFillResult FillSoundLines(int fd, const std::vector<SoundLine>& lines,
                               const SoundFillSlots& slots, IProgress& progress,
                               const std::function<void()>& started = {});

// The fewest records that make the threads worth starting.
inline constexpr int64_t kSoundFillFrom = int64_t{1} << 15;

}  // namespace tarvex::kvr
