// Removes line-to-line level differences ("stripes") from data measured along parallel
// survey lines. The points are thinned onto a grid of cells; each occupied cell is linked to
// the nearest occupied cells across the lines on both sides; then, iteration by iteration,
// every line moves up or down by a fixed step depending on whether its points form more
// local maxima or more local minima against their cross-line neighbours. The result is one
// constant correction per line.
//
// The engine knows nothing of files or windows; a caller feeds points in, calls the steps in
// order (SetGrid, AddPoint..., MakeLinkRays, Link, BuildLineTable, ClassifyLines, Iterate)
// and hears about progress through the two virtual operations.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tarvex {

// The integer points from (x0, y0) to (x1, y1): n + 2 of them for n = max(|dx|, |dy|),
// the origin twice, ending at (x1, y1).
std::vector<std::pair<int, int>> RasterLine(int x0, int y0, int x1, int y1);

class CDestripe {
public:
    static constexpr double kBlank = 1.70141e38;  // a value that takes no part
    // The most cells a grid may have; a larger one is refused before anything is allocated.
    static constexpr double kMaxCells = 400.0e6;

    CDestripe() = default;
    virtual ~CDestripe() = default;
    CDestripe(const CDestripe&) = delete;
    CDestripe& operator=(const CDestripe&) = delete;

    // Orders the corners and builds an empty grid of cells dx by dy. A cell size that is not
    // positive, a grid of one cell, or one too large to hold leaves no grid (state 1).
    // Returns the number of cells, or 0.
    int SetGrid(double x1, double y1, double x2, double y2, double dx, double dy);
    // Replaces any grid by nx * ny empty cells; nx * ny, or 0 (state 1) when refused.
    int AllocGrid(int nx, int ny);

    // The cell holding (x, y) and its lower-left corner; -1 outside the grid. Points up to
    // one cell below the lower corner fall into the first column or row (truncation).
    int CellIndex(double x, double y, double* cornerX, double* cornerY) const;
    int CellPosition(int cell, int* ix, int* iy) const;  // 1, or -1

    // A cell keeps the point strictly nearest its lower-left corner (on a tie the first).
    // 0 kept or ignored, -1 outside the grid or no grid.
    int AddPoint(double x, double y, double value, int lineId);

    // The rays across the lines, for an azimuth in degrees clockwise from +y. 0, or -1.
    int MakeLinkRays(double azimuthDegrees);
    // Links every occupied cell to its nearest neighbours along both rays. The number of
    // rows done, or the non-zero answer of OnLinkProgress that stopped it (state 1 then).
    int Link();
    int BuildLineTable();
    int ClassifyLines();                          // 1, or -1 without a grid
    int ApplyStep();                              // 1, or -1
    int Iterate(int maxIterations, double step);  // 1, or -1

    double GetLineCorrection(int lineId) const;  // 0 for a line that is not in the table

    // One "%d  %d    %d %d %d %f %lf" line per survey line, each ended by `lineEnd`.
    std::string Statistics(const char* lineEnd = "\r\n") const;
    // Diagnostics (LF line ends): cells, ray offsets and links as a vector plot.
    std::string DumpCells() const;
    std::string DumpRays() const;
    std::string DumpLinks() const;

    void SetMaxChange(double limit) { m_maxChange = limit; }

    int state() const { return m_state; }
    int nx() const { return m_nx; }
    int ny() const { return m_ny; }
    double maxCorrection() const { return m_maxCorrection; }
    double maxDisbalance() const { return m_maxDisbalance; }
    double averageDisbalance() const { return m_avgDisbalance; }
    int lineCount() const { return static_cast<int>(m_lineIds.size()); }
    const std::vector<std::pair<int, int>>& forwardRay() const { return m_forwardRay; }
    const std::vector<std::pair<int, int>>& backwardRay() const { return m_backwardRay; }
    // The neighbour cell indices of a cell (-1 none); false for an empty cell.
    bool Neighbours(int cell, int* forward, int* backward) const;

protected:
    // Called after each iteration with the disbalances in percent; non-zero stops.
    virtual int OnIterate(int iteration, int maxIterations, double maxCorrection,
                          double maxDisbalancePercent, double avgDisbalancePercent);
    // Called after each row of the linking; non-zero cancels it.
    virtual int OnLinkProgress(int percent);

private:
    struct Cell {
        int forward = -1, backward = -1;
        double distance = 0.0;  // of the kept point from the cell's lower-left corner
        double value = 0.0;
        int lineId = 0;
        int lineSlot = 0;
    };
    struct LineStats {
        int minima = 0, neutral = 0, maxima = 0;
    };

    void FreeGrid();
    Cell* CellAt(int index);
    const Cell* CellAt(int index) const;
    void WalkRay(int cell, int ix, int iy, bool forward);
    float LineDisbalance(const LineStats& s) const;

    int m_state = 1;
    int m_nx = 0, m_ny = 0;
    double m_xmin = 0, m_ymin = 0, m_xmax = 0, m_ymax = 0, m_dx = 0, m_dy = 0;
    std::vector<int> m_cellRecord;  // per grid cell: index into m_cells, -1 empty
    std::vector<Cell> m_cells;
    std::vector<std::pair<int, int>> m_forwardRay, m_backwardRay;

    std::vector<int> m_lineIds;
    std::unordered_map<int, int> m_slotOfLine;
    std::vector<double> m_corrections;
    std::vector<LineStats> m_stats;
    std::vector<int> m_directions;

    double m_step = 0.0;
    int m_maxIterations = 100;
    double m_maxCorrection = 0.0, m_maxDisbalance = 0.0, m_avgDisbalance = 0.0;
    double m_maxChange = 10000.0;
};

}  // namespace tarvex
