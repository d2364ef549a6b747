// A piecewise mapping from local to global coordinates over a network of reference points:
// the points are triangulated (Delaunay, in local coordinates) and each triangle maps
// affinely, fitted exactly to its three corners, so every reference point lands exactly on
// its global coordinates. Points outside every triangle have no mapping.
#pragma once

#include <vector>

namespace tarvex {

class TCoordNetwork {
public:
    TCoordNetwork() = default;
    ~TCoordNetwork() { Release(); }
    TCoordNetwork(const TCoordNetwork&) = delete;
    TCoordNetwork& operator=(const TCoordNetwork&) = delete;

    void Release();
    // Room for n points; 0 (and released) when it can't be had (2^29 or more always fails).
    int Allocate(unsigned capacity);
    // 0 when full or when a stored point has the same local coordinates; else 1.
    int AddPoint(double globalX, double globalY, double localX, double localY);
    // 1 when triangulated and every triangle fitted; 0 for fewer than three distinct
    // points, points on one line, or a triangle that can't be fitted.
    int Build();
    // 1 and the global point; 0 when not built or outside every triangle (a point within
    // 0.001 of a triangle's edge counts as inside it).
    int LocalToGlobal(double& globalX, double& globalY, double localX, double localY);

    int PointCount() const { return m_nPoints; }
    int TriangleCount() const { return m_nTriangles; }

private:
    std::vector<double> m_pGlobalX, m_pGlobalY, m_pLocalX, m_pLocalY;
    std::vector<double> m_pCoefficients;  // six per triangle
    int m_nCapacity = 0;
    int m_nPoints = 0;
    int m_bBuilt = 0;
    int* m_pTriangles = nullptr;  // three point indices per triangle, from the triangulation
    int m_nCurrentTriangle = 0;   // where the next search starts
    int m_nTriangles = 0;
};

// Even-odd test of the point against the polygon of n vertices: 1 inside, 0 outside. When
// `distance` is given it gets the smallest distance from the point to the open polyline
// through the vertices in order (no closing segment: pass a ring with its first vertex
// repeated).
int PointInPolygonWithDistance(int n, const double* x, const double* y, double px, double py,
                               double* distance);
double PointToSegmentDistance(double x1, double y1, double x2, double y2, double px, double py);

}  // namespace tarvex
