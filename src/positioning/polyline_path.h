// A survey line's path as a polyline of plane points (a path file: one "x y" pair a line),
// and the point at a distance along it.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

class CPolylinePath {
public:
    // Appends the points of the file: every line that starts with two numbers; other lines
    // (headers, comments) are passed over. -1 when the file cannot be read, else the
    // number of points the path holds.
    int LoadFile(const std::string& path);
    void AddPoint(double x, double y);
    void RemoveAll();

    int GetCount() const { return static_cast<int>(m_x.size()); }
    const std::vector<double>& X() const { return m_x; }
    const std::vector<double>& Y() const { return m_y; }
    // Length along all segments.
    double Length() const;

    // The point at that distance from the first point, measured along the path; before the
    // start and past the end it goes on along the first or the last segment. False for an
    // empty path; a path of one point (or only coincident points) gives that point.
    bool PointAtDistance(double distance, double& x, double& y) const;

private:
    std::vector<double> m_x, m_y;
};

}  // namespace tarvex
