/*
 * Keeps a polyline as parallel arrays of X, Y and running distance, converts between points and
 * distances along it, and can lay it anew through other points. The map keyed by distance is a
 * second store, filled from the vertices by KeyMapByVertices or with projected points by
 * InsertProjected. ProjectPoint measures against the arrays, so insertions don't move the line
 * they are measured on until RebuildFromMap turns the map into the new vertices.
 */
#include "positioning/paths/polyline_path.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/c_locale.h"
#include "platform/refused_lines.h"
#include "platform/token_numbers.h"
#include "platform/tool_run.h"

namespace tarvex {

// Returns -1 or 1 when the foot lies before the start or past the end of the segment, else 0. The
// foot is not clamped to the segment. For a segment of no length `along` is not written, so the
// caller's value stays.
int ProjectOnSegment(double px, double py, double x1, double y1, double x2, double y2,
                     double& footX, double& footY, double& offset, double& along) {
    const double lengthSquared = (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
    if (lengthSquared <= 0.0) {
        footX = x1;
        footY = y1;
        offset = std::hypot(px - x1, py - y1);
        return 0;
    }
    const double length = std::sqrt(lengthSquared);
    // t is the foot's place as a fraction of the segment. For (0,0) to (10,0) and the point (3,4),
    // t is 0.3, the foot (3,0), `along` 3 and the offset -4: points to the left of the direction
    // get a negative offset.
    const double t = ((px - x1) * (x2 - x1) + (py - y1) * (y2 - y1)) / lengthSquared;
    footX = x1 + t * (x2 - x1);
    footY = y1 + t * (y2 - y1);
    along = t * length;
    offset = ((y1 - py) * (x2 - x1) - (x1 - px) * (y2 - y1)) / length;
    return t < 0.0 ? -1 : t > 1.0 ? 1 : 0;
}

void CPolylinePath::Clear() {
    m_vX.clear();
    m_vY.clear();
    m_vDistance.clear();
    m_mapByDistance.clear();
}

int CPolylinePath::AddPoint(double x, double y) {
    // An exact repeat of the last vertex is refused, since it would make a segment of zero length,
    // by which PointAtDistance would divide. A later return to an earlier vertex is allowed.
    if (!m_vX.empty() && m_vX.back() == x && m_vY.back() == y) return -1;
    // Distances add up from the first vertex: (0,0), (3,4), (3,10) get 0, 5 and 11.
    const double distance =
        m_vX.empty() ? 0.0 : m_vDistance.back() + std::hypot(x - m_vX.back(), y - m_vY.back());
    m_vX.push_back(x);
    m_vY.push_back(y);
    m_vDistance.push_back(distance);
    return 0;
}

void CPolylinePath::KeyMapByVertices() {
    m_mapByDistance.clear();
    for (int i = 0; i < GetCount(); ++i)
        m_mapByDistance.emplace(m_vDistance[i], TPathPoint{m_vX[i], m_vY[i]});
}

int CPolylinePath::LoadFile(const std::string& path, ToolRun& run) {
    std::error_code error;
    // When the file is missing or can't be opened the current path stays as it was; Clear runs
    // only after a successful open.
    if (!std::filesystem::exists(path, error)) return -1;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return -1;
    Clear();
    // Lines longer than the buffer are read in pieces, each piece taken as a line. A line
    // of numbers whose X or Y is missing or not a number is left out and told; titles are
    // no points.
    static const std::vector<std::string> kNames = {"X", "Y"};
    RefusedLines& refused = run.Refused(path);
    char line[1022];
    for (long number = 1; std::fgets(line, sizeof line, file); ++number) {
        const NumberColumns point = ReadNumberColumns(line, kNames, 2);
        if (!point.record) continue;  // not a record: a title or a blank line
        if (!point.fault.empty()) {
            refused.Note(number, std::string_view(line).substr(0, std::strcspn(line, "\r\n")),
                         point.fault);
            continue;
        }
        AddPoint(point.values[0], point.values[1]);
    }
    std::fclose(file);
    KeyMapByVertices();
    return 0;
}

int CPolylinePath::ProjectPoint(double px, double py, double& footX, double& footY, double& offset,
                                double& along) const {
    const int n = GetCount();
    if (n < 2) return -1;
    // With a single segment the offset keeps its sign and the foot may lie beyond either end.
    // Longer paths return an absolute offset.
    if (n == 2) {
        ProjectOnSegment(px, py, m_vX[0], m_vY[0], m_vX[1], m_vY[1], footX, footY, offset, along);
        return 0;
    }
    double best = 1e30, bestX = 0, bestY = 0, bestAlong = 0;
    for (int i = 1; i < n; ++i) {
        double fx = 0, fy = 0, signedOffset = 0, segmentAlong = 0;
        const int code = ProjectOnSegment(px, py, m_vX[i - 1], m_vY[i - 1], m_vX[i], m_vY[i], fx,
                                          fy, signedOffset, segmentAlong);
        // On (0,0), (10,0), (10,10) the point (-2,1) falls before the start and gets distance -2,
        // so callers must expect negative distances. Past the end the last segment is extended the
        // same way.
        const double d = std::fabs(signedOffset);
        if (i == 1 && code <= 0) {
            // Before the start: extrapolated along the first segment, taken unconditionally.
            best = d, bestX = fx, bestY = fy, bestAlong = segmentAlong;
        } else if ((i == n - 1 && code >= 0) || code == 0) {
            // The distance at the segment's start is added: on that same path (11,4) gets 10 + 4 =
            // 14. On a tie the earlier segment is kept.
            if (d < best)
                best = d, bestX = fx, bestY = fy, bestAlong = m_vDistance[i - 1] + segmentAlong;
        } else {
            // The foot falls off this segment: the nearer corner stands for it.
            const int corner = code < 0 ? i - 1 : i;
            // Without the corner, a point outside a bend, where no foot falls on either segment,
            // would have no candidate there.
            const double e = std::hypot(px - m_vX[corner], py - m_vY[corner]);
            if (e < best)
                best = e, bestX = m_vX[corner], bestY = m_vY[corner],
                bestAlong = m_vDistance[corner];
        }
    }
    footX = bestX;
    footY = bestY;
    offset = best;
    along = bestAlong;
    return 0;
}

// Distances below 0 or past the end extend the first or last segment in a straight line. On
// failure x and y are not touched, so the caller has to supply its own position.
int CPolylinePath::PointAtDistance(double s, double& x, double& y) const {
    const int n = GetCount();
    if (n < 2) return -1;
    int segment = 1;
    if (s > GetLength()) {
        segment = n - 1;
    } else if (s >= 0.0) {
        while (segment < n - 1 && s > m_vDistance[segment]) ++segment;
    }
    // With the vertices (0,0), (3,4), (3,10), s = 8 picks the second segment with offset 3 of
    // length 6, giving (3,7).
    const double offset = s - m_vDistance[segment - 1];
    const double dx = m_vX[segment] - m_vX[segment - 1];
    const double dy = m_vY[segment] - m_vY[segment - 1];
    const double length = std::hypot(dx, dy);
    x = m_vX[segment - 1] + offset * dx / length;
    y = m_vY[segment - 1] + offset * dy / length;
    return 0;
}

void CPolylinePath::InsertProjected(double x, double y, double tolerance) {
    double footX = 0, footY = 0, offset = 0, along = 0;
    ProjectPoint(x, y, footX, footY, offset, along);
    if (!m_mapByDistance.empty()) {
        auto neighbour = m_mapByDistance.upper_bound(along);
        if (neighbour != m_mapByDistance.begin()) --neighbour;
        // The position that came first stays: with a single entry at 20 and a tolerance of 5, one
        // at 24 is dropped and one at 26 is added.
        if (std::fabs(neighbour->first - along) <= tolerance) return;
    }
    // The foot only supplies the key; the position itself is stored, so the rebuilt path runs
    // through the surveyed points.
    m_mapByDistance.emplace(along, TPathPoint{x, y});
}

void CPolylinePath::RebuildFromMap() {
    if (m_mapByDistance.empty()) return;
    // The entries are moved out first because KeyMapByVertices refills the member. The old keys
    // only set the order; AddPoint measures new distances between the points.
    const std::map<double, TPathPoint> points = std::move(m_mapByDistance);
    m_vX.clear();
    m_vY.clear();
    m_vDistance.clear();
    for (const auto& [key, point] : points) AddPoint(point.x, point.y);
    KeyMapByVertices();
}

void CPolylinePath::WriteMap(std::FILE* file) const {
    CLocaleScope cLocale;
    // The third column is the map key: the distance along the path after LoadFile or
    // RebuildFromMap, but the distance along the guiding polyline for points inserted since.
    for (const auto& [key, point] : m_mapByDistance)
        std::fprintf(file, "%lf %lf %lf\r\n", point.x, point.y, key);
}

}  // namespace tarvex
