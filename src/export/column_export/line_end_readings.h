// With readings spread between marks, a reading lies between the two marks of its line
// around it. The readings recorded between two lines (those of the segment that ends at a
// line's first mark) and those beyond the survey's outermost marks lie on no segment of a
// line; of them, a reading that shares the time of the mark beside it was taken at that
// mark, and has that mark's place. The others have none.
#pragma once

namespace tarvex {

class TPositionArray;
class TReadingArray;

// Readings from..to of the reading array; empty when from > to.
struct ReadingRun {
    long from = 0, to = -1;
    long Count() const { return to >= from ? to - from + 1 : 0; }
};

// The readings at the two end marks of a line of positions first..last (index order): at
// its first position those of the gap before it (after the last reading of the positions
// before it) that share that position's time, at its last those of the gap after it that
// share the last position's time. A deleted end mark places none; where one reading could
// go to either of two marks of one time, the mark before it in index order takes it.
struct LineEndReadings {
    ReadingRun atFirst, atLast;
};
LineEndReadings ReadingsAtLineEnds(const TPositionArray& positions, const TReadingArray& readings,
                                   int first, int last);

}  // namespace tarvex
