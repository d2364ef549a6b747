/*
 * Maps local points to global ones through a triangle mesh with one affine fit per triangle. The
 * calls must come in order: Allocate sets the capacity and empties the network, AddPoint fills it,
 * Build triangulates and fits, and LocalToGlobal then searches the triangles. The search remembers
 * the triangle it stopped at, so even a lookup changes the object's state. The free functions at
 * the end supply the geometry test that the search uses.
 */
#include "positioning/transforms/coord_network.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "processing/delaunay.h"
#include "processing/svd_fit.h"

namespace tarvex {

void TCoordNetwork::Release() {
    m_pGlobalX.clear();
    m_pGlobalY.clear();
    m_pLocalX.clear();
    m_pLocalY.clear();
    m_pCoefficients.clear();
    // The triangle array is the one member that needs freeing by hand. It is released with free,
    // so DelaunayTriangulate has to allocate it with malloc or a relative.
    std::free(m_pTriangles);
    m_pTriangles = nullptr;
    m_nCapacity = m_nPoints = m_bBuilt = m_nCurrentTriangle = m_nTriangles = 0;
}

int TCoordNetwork::Allocate(unsigned capacity) {
    Release();
    if (capacity >= (1u << 29)) return 0;
    try {
        m_pGlobalX.resize(capacity);
        m_pGlobalY.resize(capacity);
        m_pLocalX.resize(capacity);
        m_pLocalY.resize(capacity);
    } catch (const std::bad_alloc&) {
        Release();
        return 0;
    }
    m_nCapacity = static_cast<int>(capacity);
    return 1;
}

int TCoordNetwork::AddPoint(double globalX, double globalY, double localX, double localY) {
    if (m_nPoints >= m_nCapacity) return 0;
    // The comparison is exact, so points a hair apart both stay. An added point takes part in the
    // mapping only after the next Build.
    for (int i = 0; i < m_nPoints; ++i)
        if (m_pLocalX[i] == localX && m_pLocalY[i] == localY) return 0;
    m_pGlobalX[m_nPoints] = globalX;
    m_pGlobalY[m_nPoints] = globalY;
    m_pLocalX[m_nPoints] = localX;
    m_pLocalY[m_nPoints] = localY;
    ++m_nPoints;
    return 1;
}

int TCoordNetwork::Build() {
    // Cleared first, so that after any failed return below LocalToGlobal refuses instead of using
    // half-fitted coefficients.
    m_bBuilt = 0;
    if (m_nPoints < 3) return 0;
    std::free(m_pTriangles);
    m_pTriangles = nullptr;
    m_nTriangles =
        DelaunayTriangulate(m_pLocalX.data(), m_pLocalY.data(), m_nPoints, &m_pTriangles);
    if (m_nTriangles <= 0) return 0;
    try {
        m_pCoefficients.assign(static_cast<size_t>(m_nTriangles) * 6, 0.0);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    for (int k = 0; k < m_nTriangles; ++k) {
        // Rows (x, y, 1, 0, 0, 0) = X and (0, 0, 0, x, y, 1) = Y for each corner, column by column.
        double a[36] = {}, b[6];
        for (int c = 0; c < 3; ++c) {
            const int i = m_pTriangles[3 * k + c];
            // The matrix is stored by column, at row + column * 6. Corner 1 fills rows 2 and 3, so
            // its local y goes to a[2 + 6] = a[8] for X and to a[3 + 24] = a[27] for Y.
            const int rx = 2 * c, ry = 2 * c + 1;
            a[rx + 0 * 6] = m_pLocalX[i];
            a[rx + 1 * 6] = m_pLocalY[i];
            a[rx + 2 * 6] = 1.0;
            a[ry + 3 * 6] = m_pLocalX[i];
            a[ry + 4 * 6] = m_pLocalY[i];
            a[ry + 5 * 6] = 1.0;
            b[rx] = m_pGlobalX[i];
            b[ry] = m_pGlobalY[i];
        }
        if (!SvdFit(6, 6, a, b, &m_pCoefficients[6 * static_cast<size_t>(k)], nullptr, nullptr,
                    nullptr, nullptr, nullptr))
            return 0;
    }
    m_bBuilt = 1;
    return 1;
}

int TCoordNetwork::LocalToGlobal(double& globalX, double& globalY, double localX, double localY) {
    if (!m_bBuilt) return 0;
    // The index survives a rebuild, and the new network may have fewer triangles than the old one.
    if (m_nCurrentTriangle >= m_nTriangles) m_nCurrentTriangle = 0;
    // Starting from the last triangle used makes a run of neighbouring points cheap. The loop goes
    // round the list at most once.
    for (int tries = 0; tries < m_nTriangles; ++tries) {
        const int k = m_nCurrentTriangle;
        const int* corner = &m_pTriangles[3 * k];
        // A point equal to a corner takes the stored global values directly, so the rounding of
        // the fit can't shift a reference point.
        for (int c = 0; c < 3; ++c)
            if (m_pLocalX[corner[c]] == localX && m_pLocalY[corner[c]] == localY) {
                globalX = m_pGlobalX[corner[c]];
                globalY = m_pGlobalY[corner[c]];
                return 1;
            }
        // The first corner is repeated because the distance is measured along an open polyline. In
        // the even-odd test the extra edge has equal y at both ends and never counts.
        const double x[4] = {m_pLocalX[corner[0]], m_pLocalX[corner[1]], m_pLocalX[corner[2]],
                             m_pLocalX[corner[0]]};
        const double y[4] = {m_pLocalY[corner[0]], m_pLocalY[corner[1]], m_pLocalY[corner[2]],
                             m_pLocalY[corner[0]]};
        double distance = 0;
        // The tolerance is in local units. It catches points on a shared or outer edge that
        // rounding puts just outside.
        if (PointInPolygonWithDistance(4, x, y, localX, localY, &distance) || distance <= 0.001) {
            const double* c = &m_pCoefficients[6 * static_cast<size_t>(k)];
            globalX = c[0] * localX + c[1] * localY + c[2];
            globalY = c[3] * localX + c[4] * localY + c[5];
            return 1;
        }
        m_nCurrentTriangle = (k + 1) % m_nTriangles;
    }
    return 0;
}

int PointInPolygonWithDistance(int n, const double* x, const double* y, double px, double py,
                               double* distance) {
    int inside = 0;
    // Each edge owns its lower y but not its upper one, so a ray through a vertex isn't counted
    // twice where an edge ends and the next goes on. Horizontal edges fail both conditions, which
    // keeps the division from meeting zero.
    for (int i = 0, j = n - 1; i < n; j = i++) {
        if (((py >= y[i] && py < y[j]) || (py >= y[j] && py < y[i])) &&
            px < x[i] + (x[j] - x[i]) * (py - y[i]) / (y[j] - y[i]))
            inside = !inside;
    }
    if (distance) {
        double best = HUGE_VAL;
        for (int i = 0; i + 1 < n; ++i)
            best = std::fmin(best, PointToSegmentDistance(x[i], y[i], x[i + 1], y[i + 1], px, py));
        *distance = best;
    }
    return inside;
}

double PointToSegmentDistance(double x1, double y1, double x2, double y2, double px, double py) {
    const double lengthSquared = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
    if (lengthSquared > 0.0) {
        // r is the foot of the perpendicular as a fraction of the segment. For (0,0)-(10,0) and
        // the point (13,4), r = 130 / 100 = 1.3, so the nearer end decides and the distance is 5.
        // A segment of zero length also ends up at that last line.
        const double r = ((px - x1) * (x2 - x1) + (py - y1) * (y2 - y1)) / lengthSquared;
        if (r >= 0.0 && r <= 1.0)
            return std::hypot(px - (x1 + r * (x2 - x1)), py - (y1 + r * (y2 - y1)));
    }
    return std::fmin(std::hypot(px - x1, py - y1), std::hypot(px - x2, py - y2));
}

}  // namespace tarvex
