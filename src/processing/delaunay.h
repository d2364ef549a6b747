// Delaunay triangulation of scattered points by Watson's incremental algorithm.
//
// The points are normalised into the unit square (by the larger of the two ranges) and
// inserted into a super triangle (-10,-10), (-10,50), (50,-10), along a Hilbert curve (for
// speed: each insertion works where the one before did). The triangles are those of
// inserting them in input order, where a point that lies exactly on a circumcircle counts
// as inside it: every tie is settled as that order settles it. This tie rule decides which
// diagonal every cocircular quad gets (each regular lattice of measuring points has them),
// and so the values a grid shows there; it must not change.
//
// Triangles that touch the super triangle are dropped, including very flat hull
// triangles whose circumcircle reaches a super vertex.
#pragma once

namespace tarvex {

// Returns the number of triangles T and stores a C-heap list of 3*T indices into the
// caller's arrays (ascending within each triangle; free() it), or null when T = 0.
// Exact duplicate points are dropped (the first one is used); fewer than three distinct
// points, all points equal, or all points on one line give 0 triangles.
int DelaunayTriangulate(const double* x, const double* y, int n, int** list);

// Zero-filled new block (old == nullptr) or the old block resized to count * size bytes.
// Null for count <= 0, and on failure, after "GMT Fatal Error: <name> could not allocate
// memory, n = <count>" (or "... could not reallocate more memory ...") on stderr.
void* TriangulationAlloc(void* old, int count, int size, const char* name);

}  // namespace tarvex
