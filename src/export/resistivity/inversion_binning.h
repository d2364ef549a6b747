// Laying the lines' points along the export axis and binning them onto the electrode grid.
#pragma once

#include <string>
#include <vector>

#include "export/resistivity/inversion_records.h"

namespace tarvex {

class IProgress;
struct TResvLinePoints;

// One (note, receiver) entry of the export: its array geometry, its direction and its
// points laid on the axis.
struct TResvLineEntry {
    bool live = false;  // its line exists and is not deleted
    double F = 0.0, P = 0.0, S = 0.0, C = 0.0;
    double lx = 0.0, ly = 0.0;  // the line's direction
    bool against = false;       // w lies past u by P + S (else before it)
    int lineNumber = 0;         // as the user knows the line
    double yLine = 0.0;         // mean perpendicular position, snapped to the line grid
    double moved = 0.0;         // how far the snapping moved the line (its passes together)
    std::vector<double> u, w, rho;
};

// Each entry's points: u along (nx, ny), w at the array's other end, and the line's mean
// position along the normal (nx90, ny90).
void LayPointsOnAxis(const TResvLinePoints& points, double nx, double ny, double nx90, double ny90,
                     std::vector<TResvLineEntry>& entries);

// The gap of a line grid with one line position only, nothing snapped.
inline constexpr double kNoLineGap = 1e35;

struct TLineGrid {
    double gap = kNoLineGap;
    double origin = 0.0;
    int count = 1;
    double tolerance = 0.0;  // a line moved further than this is no longer where it was surveyed
};
// The regular grid the lines' positions are snapped to: the smallest gap between distinct
// lines (at least the electrode spacing; passes closer than half a dipole are one line),
// centred over them when the lines are not exactly parallel. Lines not spaced by whole gaps
// move; each entry notes how far.
TLineGrid SnapLinesToGrid(std::vector<TResvLineEntry>& entries, double spacing, bool parallel);

// The question to put when the grid moved any line further than its tolerance, naming every
// line it moves (once, with the distance); empty when every line stays within tolerance.
std::string MovedLinesQuestion(const std::vector<TResvLineEntry>& entries, const TLineGrid& grid);

// The smallest and largest electrode position of all points of live entries.
void ElectrodeRange(const std::vector<TResvLineEntry>& entries, double& xmin, double& xmax);

struct TBinning {
    double xmin = 0.0;
    double spacing = 1.0;
    int electrodes = 1;
    int method = 0;  // 0 mean, 1 median
    bool interpex = false;
};
// Bins each live entry's points by w onto the electrodes, facing as LayPointsOnAxis found
// them: Interpex rows are appended to `text`, RES2DINV/RES3DINV records to `records`. False
// when the user confirmed a cancel.
bool BinEntries(const std::vector<TResvLineEntry>& entries, const TBinning& binning,
                std::string& text, std::vector<TResvInvRecord>& records, IProgress& progress);

}  // namespace tarvex
