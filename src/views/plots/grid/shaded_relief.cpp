/*
 * Shades a grid in one pass, each node from the triangle it forms with two adjacent nodes.
 * NormaliseAzimuth prepares the angle for AzimuthQuadrant, whose number, together with the node's
 * place on the border, selects that triangle. The triangle's normal is then multiplied with a
 * light vector worked out once before the loop. z and out must be different arrays, because later
 * nodes still read the heights of earlier ones.
 */
#include "views/plots/grid/shaded_relief.h"

#include <cmath>

namespace tarvex {
namespace {

// The degree factor the relief has always used (just below pi / 180).
constexpr double kDegree = 0.017453292519943278;

struct Neighbours {
    double z1, z2;
    int c;
};

}  // namespace

double NormaliseAzimuth(double a) {
    if (a == 0.0 || !std::isfinite(a)) return 0.0;
    // fmod keeps the sign of its first argument, so -90 stays -90 and then becomes 270, while 360
    // and 720 give 0 and become 360.
    a = std::fmod(a, 360.0);
    if (a <= 0.0) a += 360.0;
    return a;
}

int AzimuthQuadrant(double a) {
    if (a <= 90.0) return 0;
    if (a <= 180.0) return 1;
    if (a <= 270.0) return 2;
    return 3;
}

void ComputeShadedRelief(const double* z, int nx, int ny, double dx, double dy, double azimuth,
                         double elevation, double scale, double blank, double* out) {
    // With a single row or column no node has neighbours in both directions, so no triangle can be
    // formed.
    if (nx < 2 || ny < 2) {
        for (int k = 0; k < nx * ny; ++k) out[k] = blank;
        return;
    }
    const double a = NormaliseAzimuth(azimuth);
    const int q = AzimuthQuadrant(a);
    const double sa = std::sin(a * kDegree), ca = std::cos(a * kDegree),
                 se = std::sin(elevation * kDegree);
    // Dividing by this length makes the light vector one unit long, which keeps the result for a
    // unit normal between -1 and 1.
    const double ln = std::sqrt(sa * sa + ca * ca + se * se);
    const double l1 = sa / ln, l2 = ca / ln, l3 = se / ln;
    const double n3 = dx * dy;
    auto Z = [&](int i, int j) { return z[i * ny + j]; };

    // The neighbour pair of each corner case: 0 up and right, 1 left and up, 2 down and
    // left, 3 right and down.
    auto pairOf = [&](int c, int i, int j) -> Neighbours {
        switch (c) {
            case 0:
                return {Z(i, j + 1), Z(i + 1, j), 0};
            case 1:
                return {Z(i - 1, j), Z(i, j + 1), 1};
            case 2:
                return {Z(i, j - 1), Z(i - 1, j), 2};
            default:
                return {Z(i + 1, j), Z(i, j - 1), 3};
        }
    };
    // Must agree with pairOf case by case. It has to be asked first in the search below, because
    // pairOf reads both heights at once and would reach outside the grid.
    auto exists = [&](int c, int i, int j) {
        switch (c) {
            case 0:
                return i < nx - 1 && j < ny - 1;
            case 1:
                return i > 0 && j < ny - 1;
            case 2:
                return i > 0 && j > 0;
            default:
                return i < nx - 1 && j > 0;
        }
    };

    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            double& o = out[i * ny + j];
            const double z0 = Z(i, j);
            // Written as a negated comparison so that NaN comes out blank too, along with heights
            // at or above the blank value.
            if (!(z0 < blank)) {
                o = blank;
                continue;
            }
            const bool left = i == 0, right = i == nx - 1, bottom = j == 0, top = j == ny - 1;
            const bool sunUpper = q == 0 || q == 3;  // sun from the north half
            const bool sunRight = q == 0 || q == 1;  // sun from the east half
            int c;
            // Corners come before edges because a corner also passes the edge tests but has only
            // one triangle inside the grid. Each choice made here stays inside the grid, so the
            // first pairOf call needs no exists check.
            if (left && bottom)
                c = 0;
            else if (right && bottom)
                c = 1;
            else if (right && top)
                c = 2;
            else if (left && top)
                c = 3;
            else if (bottom)
                c = sunUpper ? 0 : 1;
            else if (right)
                c = sunRight ? 1 : 2;
            else if (top)
                c = sunUpper ? 3 : 2;
            else if (left)
                c = sunRight ? 0 : 3;
            else
                c = q;
            Neighbours n = pairOf(c, i, j);
            if (!(n.z1 < blank && n.z2 != blank)) {
                bool found = false;
                // Tries the triangles in the order 0 to 3 and stops at the first whose two
                // neighbours both hold values.
                for (int k = 0; k < 4 && !found; ++k) {
                    if (!exists(k, i, j)) continue;
                    const Neighbours m = pairOf(k, i, j);
                    if (m.z1 < blank && m.z2 < blank) {
                        n = m;
                        found = true;
                    }
                }
                if (!found) {
                    o = blank;
                    continue;
                }
            }
            // The normal (p, r, dx dy) of the triangle through the node and its two
            // neighbours: p from the east-west neighbour, r from the north-south one.
            double p = 0.0, r = 0.0;
            // The signs depend on which side each neighbour lies, so the switch uses the case
            // stored with the pair, which the search may have changed from c. In case 0 with dx =
            // dy = 10, scale 1, z0 = 5, right neighbour 6 and upper neighbour 5, the normal is
            // (-10, 0, 100): ground rising to the east leans it west.
            switch (n.c) {
                case 0:
                    p = -(n.z2 - z0) * dy * scale;
                    r = -(n.z1 - z0) * dx * scale;
                    break;
                case 1:
                    p = (n.z1 - z0) * dy * scale;
                    r = -(n.z2 - z0) * dx * scale;
                    break;
                case 2:
                    p = (n.z2 - z0) * dy * scale;
                    r = (n.z1 - z0) * dx * scale;
                    break;
                default:
                    p = -(n.z1 - z0) * dy * scale;
                    r = (n.z2 - z0) * dx * scale;
                    break;
            }
            const double len = std::sqrt(p * p + r * r + n3 * n3);
            o = (p * l1 + r * l2 + n3 * l3) / len;
        }
    }
}

}  // namespace tarvex
