// Documents keep their positions and readings newest first; a file may hold them in any
// order: oldest first, or in runs joined one after the other (two days' exports, each
// newest first, the second day's after the first's).
#pragma once

namespace tarvex {

class TPositionArray;
class TReadingArray;

// Puts the records newest first by their times. A file read oldest first is reversed; one
// whose times run both ways is sorted, records of equal time keeping the order reversal
// gives them. A file already newest first stays as it is. Positions keep their reading
// indexes and readings their values in the pool.
void PutNewestFirst(TPositionArray& positions);
void PutNewestFirst(TReadingArray& readings);

}  // namespace tarvex
