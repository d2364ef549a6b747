// Putting samples into the node grid: each node keeps the sample nearest to it among those
// in the cell centred on it, so a node's value is not taken from a reading up to a cell to
// its right or above it; flagged readings leave their flag number at the node. Once every
// sample is in, the holes between kept values are filled.
#pragma once

#include <vector>

#include "views/plots/grid/grid_nodes.h"

namespace tarvex {

// The index of the node nearest to an offset from the grid's origin (the cell centred on
// the node). A point within half a cell outside the grid lands in the edge node; one
// further out gets an index outside 0 .. n - 1.
int NodeIndexOf(double offset, double cell);

struct GridSample {
    double x = 0.0;  // coordinate units
    double y = 0.0;
    int position = -1;     // position or GPS fix the sample lies on
    int reading = -1;      // -1: a position without a reading
    double value = 0.0;    // display units
    bool accepted = true;  // false: the value is not gridded, the indices still are
    int userFlag = -1;     // the reading's user flag, -1 none
};

class NodePlacer {
public:
    explicit NodePlacer(GridNodes& nodes) : m_nodes(nodes) {}

    // Empties every node (sized nx x ny) and sets each node's kept distance to one cell
    // diagonal. False when the work distances cannot be had: the message "CANNOT ALLOCATE
    // MEMORY FOR DISTANCE CHECK" is shown and the nodes keep what they held.
    bool Start();
    void Place(const GridSample& sample);
    // Fills the holes (along y, then along x) and releases the work distances.
    void Finish();

private:
    GridNodes& m_nodes;
    std::vector<double> m_distance;
};

// Fills each run of blank nodes that lies between two values linearly: first along every
// column, then along every row. Holes before the first or after the last value stay blank.
// The first half of a run (t <= n / 2) takes the indices of the node before it, the rest
// those of the node after it.
void FillGaps(GridNodes& nodes);

}  // namespace tarvex
