// Where a line's data records lie in a KVR database. A sound line holds the records its
// header counts, and the next line's header follows them. A line that lost bytes (a hole cut
// into a copy, a file cut short) no longer does: its records are then taken only where the
// line's structure and their own continuity put whole ones, from its start on and back from
// its end, and what lies between is no record at all.
#pragma once

#include <cstdint>
#include <cstdio>

#include "model/records/kvr_records.h"

namespace tarvex::kvr {

struct LineSpan {
    bool sound = true;
    // A line that is not sound: its whole records from its first on, and back from its end.
    int64_t head = 0;
    int64_t tailAt = 0;  // the offset of the first of the tail's records
    int64_t tail = 0;
    // The records its header counts (or its bytes hold) that none of these read whole.
    int64_t unread = 0;
    // The bytes the line lacks against what its header counts (0 when unknown).
    int64_t lostBytes = 0;
    // Where the next line's header was found; -1 when it was not (or there is none).
    int64_t nextLineAt = -1;
    // The records ran whole to the end of the file, which ends inside the line.
    bool cutShort = false;
};

// The line whose header is `header` and whose first data record starts at byte `start`.
LineSpan FindLineSpan(std::FILE* file, int64_t start, int64_t fileSize, const LineHeader& header);

// The header and LAG record that start a line at byte `at`, as they lie; false when the file
// holds no two records there.
bool ReadLineStartAt(int fd, int64_t at, LineStartAsRead& start);

// Whether `next`, read where the line whose header is `header` ends, starts the line after
// it: the header the chain points at, the LAG record right after it; strict, the LAG record's
// number agrees as well.
bool StartsLineAfter(const LineHeader& header, const LineStartAsRead& next, bool strict);

// Whether the record `after` can follow `before` in one line: its fiducial does not run back
// and its time does not either, but at midnight.
bool RecordContinues(const DataRecord& before, const DataRecord& after);

}  // namespace tarvex::kvr
