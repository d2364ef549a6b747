/*
 * Keeps a polyline as two parallel coordinate vectors and finds its total length and the point at
 * a distance along it. Points enter through AddPoint, called directly or by LoadFile for each line
 * TwoNumbers accepts. No cumulative distance is stored, so Length and PointAtDistance walk the
 * segments anew on each call.
 */
#include "positioning/polyline_path.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "positioning/c_locale.h"

namespace tarvex {
namespace {

bool TwoNumbers(const std::string& line, double& x, double& y) {
    const char* p = line.c_str();
    char* end = nullptr;
    x = std::strtod(p, &end);
    if (end == p) return false;
    p = end;
    while (*p == ' ' || *p == '\t' || *p == ',') ++p;
    y = std::strtod(p, &end);
    return end != p;
}

}  // namespace

int CPolylinePath::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    // strtod takes its decimal separator from the C locale, so this scope must stand before the
    // first line is parsed.
    CLocaleScope cLocale;
    double x = 0, y = 0;
    for (std::string line; std::getline(in, line);)
        if (TwoNumbers(line, x, y)) AddPoint(x, y);
    return GetCount();
}

void CPolylinePath::AddPoint(double x, double y) {
    m_x.push_back(x);
    m_y.push_back(y);
}

void CPolylinePath::RemoveAll() {
    m_x.clear();
    m_y.clear();
}

double CPolylinePath::Length() const {
    double length = 0;
    for (std::size_t i = 1; i < m_x.size(); ++i) length += std::hypot(m_x[i] - m_x[i - 1], m_y[i] - m_y[i - 1]);
    return length;
}

bool CPolylinePath::PointAtDistance(double distance, double& x, double& y) const {
    const std::size_t n = m_x.size();
    if (n == 0) return false;
    x = m_x[0];
    y = m_y[0];
    // Segments of non-zero length, with the distance at their start.
    std::size_t first = n, last = n;
    for (std::size_t i = 1; i < n; ++i)
        if (std::hypot(m_x[i] - m_x[i - 1], m_y[i] - m_y[i - 1]) > 0) {
            if (first == n) first = i;
            last = i;
        }
    // All points coincide, so no segment gives a direction, and going on would divide by a zero
    // length.
    if (first == n) return true;
    const auto along = [&](std::size_t i, double from) {  // on segment i-1 -> i, `from` past its start
        const double dx = m_x[i] - m_x[i - 1], dy = m_y[i] - m_y[i - 1];
        const double length = std::hypot(dx, dy);
        x = m_x[i - 1] + dx * from / length;
        y = m_y[i - 1] + dy * from / length;
    };
    if (distance <= 0) {
        along(first, distance);
        return true;
    }
    double start = 0;
    for (std::size_t i = 1; i < n; ++i) {
        const double length = std::hypot(m_x[i] - m_x[i - 1], m_y[i] - m_y[i - 1]);
        // With segment lengths 3, 0 and 4, distance 5 passes the first, skips the empty one and
        // lands 2 into the third. The test for the last segment lets distance 9 run on, 6 from
        // that start.
        if (length > 0 && (distance <= start + length || i == last)) {
            along(i, distance - start);
            return true;
        }
        start += length;
    }
    return true;
}

}  // namespace tarvex
