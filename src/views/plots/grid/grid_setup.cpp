#include "views/plots/grid/grid_setup.h"

#include "model/document/survey_doc.h"
#include "model/grid/grid.h"

namespace tarvex {

void SetGridFrame(GridNodes& nodes, const SurveyDoc& doc) {
    if (!doc.m_pGrid) return;
    const TIntRect& b = doc.m_pGrid->GetBounds();
    const double scale = doc.m_dCoordScale;
    nodes.x0 = b.left / scale;
    nodes.y0 = b.bottom / scale;
    nodes.extentX = (static_cast<double>(b.right) - b.left) / scale;
    nodes.extentY = (static_cast<double>(b.top) - b.bottom) / scale;
}

namespace {

double CellFor(double extent, int count) {
    // A survey of one line (or one point) has no width or height: a cell of zero would
    // divide every placement by zero.
    if (extent == 0.0 || count < 2) return 1.0;
    return extent / (count - 1);
}

}  // namespace

void DeriveCellSizes(GridNodes& nodes) {
    nodes.cellX = CellFor(nodes.extentX, nodes.nx);
    nodes.cellY = CellFor(nodes.extentY, nodes.ny);
}

void ComputeGridSpacing(GridNodes& nodes, const SurveyDoc& doc) {
    SetGridFrame(nodes, doc);
    DeriveCellSizes(nodes);
}

void PrepareGridFrame(GridNodes& nodes, const SurveyDoc& doc) {
    SetGridFrame(nodes, doc);
    if (nodes.cellX == kGridBlank || nodes.cellY == kGridBlank) DeriveCellSizes(nodes);
}

}  // namespace tarvex
