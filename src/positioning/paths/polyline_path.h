// A path: a polyline in the plane with the distance along it from its first vertex. Paths
// come from path files (one vertex per line) or are laid through survey positions, and are
// asked for the distance along them of a point and for the point at a distance.
//
// Units are those of the coordinates held (metres, or degrees for geographic data): the
// path converts nothing.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace tarvex {

class ToolRun;

struct TPathPoint {
    double x = 0.0;
    double y = 0.0;
};

// Projects P on the line through A and B. The foot is not clamped to the segment; along is
// its distance from A (negative before A, beyond |AB| past B); offset is signed, positive
// when P lies to the right of A->B (x east, y north). When A equals B the foot is A, the
// offset |PA| and along is left alone. Returns -1 when the foot lies before A, 1 when it
// lies beyond B, else 0.
int ProjectOnSegment(double px, double py, double x1, double y1, double x2, double y2,
                     double& footX, double& footY, double& offset, double& along);

class CPolylinePath {
public:
    CPolylinePath() = default;

    void Clear();
    // -1 (nothing changed) when (x, y) repeats the last vertex exactly; else appends it
    // with its cumulative distance and returns 0. The map is not touched.
    int AddPoint(double x, double y);
    // -1 when the file is missing or unreadable; else 0, also when it gave no vertex. The
    // lines it leaves out are noted in the run of the command that reads it, which tells them.
    int LoadFile(const std::string& path, ToolRun& run);

    int GetCount() const { return static_cast<int>(m_vX.size()); }
    double GetX(int i) const { return m_vX[i]; }
    double GetY(int i) const { return m_vY[i]; }
    double GetDistance(int i) const { return m_vDistance[i]; }
    double GetLength() const { return m_vDistance.empty() ? 0.0 : m_vDistance.back(); }

    // The nearest point of the path to (px, py), its distance from the point and its
    // distance along the path (beyond either end along the end segment). -1 when the path
    // has fewer than two vertices (nothing written), else 0.
    int ProjectPoint(double px, double py, double& footX, double& footY, double& offset,
                     double& along) const;
    // The point at distance s along the path, extrapolated along the end segments outside
    // [0, length]. 0, or -1 (nothing written) when the path has fewer than two vertices.
    int PointAtDistance(double s, double& x, double& y) const;

    // Adds (along -> (x, y)) to the working map unless the entry at or below along (or the
    // first entry, when none is below) lies within the tolerance. The given point is kept,
    // not its foot.
    void InsertProjected(double x, double y, double tolerance);
    // Replaces the vertices by the map's points in key order and re-keys the map by the new
    // distances; nothing when the map is empty.
    void RebuildFromMap();
    // One line "%lf %lf %lf" (x, y, key) per map entry, in key order, ended by CR LF.
    void WriteMap(std::FILE* file) const;

    const std::map<double, TPathPoint>& Map() const { return m_mapByDistance; }

private:
    void KeyMapByVertices();

    std::vector<double> m_vX;
    std::vector<double> m_vY;
    std::vector<double> m_vDistance;
    std::map<double, TPathPoint> m_mapByDistance;
};

}  // namespace tarvex
