// Turns the resistivity points extracted into a survey document into the node grid of the
// contour view: a plan of X and Y, or a pseudosection of position against n factor (along X,
// along Y, along the lines' mean direction or along a path).
#pragma once

#include <vector>

namespace tarvex {

class CPolylinePath;
class SurveyDoc;

inline constexpr double kPseudosectionBlank = 1.70141e38;

// What the kinds of SurveyDoc::m_iPseudoSection mean.
enum EPseudoSection {
    kResvPlan = 0,       // X against Y, one layer per n factor
    kResvAlongX = 1,     // X against n factor
    kResvAlongY = 2,     // Y against n factor
    kResvAlongLine = 3,  // distance along the lines' mean direction against n factor
    kResvAlongPath = 4,  // distance along a path against n factor
};

struct TPseudosectionGrid {
    int nx = 0, ny = 0;
    double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0, dx = 0.0, dy = 0.0;
    // Chart coordinates of the columns and rows; pseudosection rows run from the deepest
    // (most negative) n factor up to the shallowest, so n grows downward.
    std::vector<double> columnX, rowY;
    // Node (i, row) at i + row * nx: value (kPseudosectionBlank where none), and the reading
    // and position that stand for it (-1 where none).
    std::vector<double> value;
    std::vector<int> readingIndex, positionIndex;
    // Plan: the distinct n factors (at most 100). Along X or Y: the mean of the other
    // coordinate. Along a line or a path: 0.
    std::vector<double> table;
    // The kind actually drawn: along a line or a path are drawn as along X.
    int kind = 0;
    // The lines (note indices) and receivers the points came from, taken from the document.
    std::vector<int> lineNotes, receivers;
};

inline constexpr int kMaxPlanNFactors = 100;

// Builds the grid of nx by ny nodes from the document's point buffers and its
// m_iPseudoSection and m_bResvLog10. Kind 3 sets m_iPseudoSection to 1; kind 4 needs the
// path. The document's point buffers are emptied in every case; its line list and receivers
// move into the grid. Returns 1 when built; 0 with a message when the points can't be
// gridded, 0 silently when there are none.
int BuildPseudosection(SurveyDoc& doc, int nx, int ny, const CPolylinePath* path,
                       TPseudosectionGrid& grid);

// Spreads the reading and position indices of the nodes that have them to the empty nodes
// between, half way each, first down every column and then across every row.
void FillNodeIndices(int nx, int ny, std::vector<int>& readingIndex,
                     std::vector<int>& positionIndex);

}  // namespace tarvex
