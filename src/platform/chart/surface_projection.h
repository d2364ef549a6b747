// The 3-D view: the grid's extent and the value range form a box (base in proportion to the
// grid, height the camera's z-box scale times the longer base side), turned by the azimuth,
// tilted by the elevation, seen in perspective and fitted into the plot rectangle.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/chart/chart_bands.h"
#include "platform/chart/chart_camera.h"
#include "platform/chart/chart_geometry.h"

namespace tarvex::chart {

class ChartModel;
struct ChartLayout;

class SurfaceProjection {
public:
    SurfaceProjection(double x0, double x1, double y0, double y1, double zMin, double zMax,
                      const ChartCamera& camera, const PixelRect& plot, double magnification);

    PointD ToPixel(double x, double y, double z) const;
    // Distance from the eye along the line of sight; larger is farther.
    double Depth(double x, double y, double z) const;
    // Both at once, for a pass over every node.
    PointD Project(double x, double y, double z, double& depth) const;
    // The eight corners of the box in pixels: base (z min) first, counter-clockwise from
    // (x0, y0), then the top in the same order.
    std::array<PointD, 8> BoxCorners() const;

private:
    struct Eye {
        double sx, sy, depth;
    };
    Eye Transform(double x, double y, double z) const;

    double m_x0, m_y0, m_zMin;
    double m_x1, m_y1, m_zMax;
    double m_kx, m_ky, m_kz;  // data units to box units
    double m_cosA, m_sinA, m_cosE, m_sinE;
    double m_eyeDistance;
    double m_scale = 1;
    double m_cx = 0, m_cy = 0;
};

// The model's view of its data in the layout's plot rectangle; nothing without data.
std::optional<SurfaceProjection> SurfaceProjectionOf(const ChartModel& model,
                                                     const ChartLayout& layout);

// One cell of the surface in pixels with its band pieces, for drawing back to front.
struct SurfaceCell {
    int i = 0;  // lower-left node
    int j = 0;
    int i1 = 0;  // upper-right node (i + stride, clipped to the grid)
    int j1 = 0;
    std::array<PointD, 4> corners;  // (i,j), (i1,j), (i1,j1), (i,j1)
    double depth = 0;
};

// The surface's nodes at a stride, each projected once, and its non-hole cells farthest
// first (ties in grid order). A cell is named by its lower-left node's index into `pixels`;
// its other corners follow at + columns (x), + 1 (y) and + columns + 1. Painting and picking
// walk it without a SurfaceCell per cell, and a mesh kept between paints keeps its storage.
struct SurfaceMesh {
    std::vector<int> is;  // grid columns and rows taken
    std::vector<int> js;
    std::vector<PointD> pixels;  // node (a, b) at a * js.size() + b
    std::vector<double> values;
    std::vector<double> depths;
    std::vector<char> holes;
    std::vector<std::uint32_t> backToFront;  // cells, farthest first

    std::size_t columns() const { return js.size(); }
};

void BuildSurfaceMesh(const ChartModel& model, const SurfaceProjection& projection, int stride,
                      SurfaceMesh& mesh);

// The non-hole cells of the model's grid taken every `stride` nodes, farthest first.
std::vector<SurfaceCell> SurfaceCellsBackToFront(const ChartModel& model,
                                                 const SurfaceProjection& projection,
                                                 int stride = 1);

}  // namespace tarvex::chart
