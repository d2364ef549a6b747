// The survey commands that give every position of a document new coordinates from local to
// global points: the least-squares transform, the reference network and a file of surveyed
// positions. Each takes one geometry undo step before it changes anything and changes
// nothing when it is refused. After a change (1) the caller runs the map's after-edit step,
// which marks the survey changed and brings its windows to the new places.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "positioning/transforms/reference_points_files.h"

namespace tarvex {

class SurveyDoc;
class CCoordinateTransform;
class TCoordNetwork;

// How many positions and lines had no new coordinates and were deleted.
struct TRewriteCounts {
    int positions = 0;
    int lines = 0;
};

// Maps local coordinates (stored / scale) to new ones; false when there is none.
using LocalMapping = std::function<bool(double x, double y, double& newX, double& newY)>;

// Every position of the grid's lines (deleted ones too) and, when `mapNotes` is given,
// every field note get new coordinates: x degrees x 1e7 with `geographic`, else metres x
// 100. A position without new coordinates is deleted, a line without any is deleted too.
// Refused (0, with a message, nothing changed) when a new value leaves the range stored
// coordinates can hold. 1 when applied.
int RewriteDocumentCoordinates(SurveyDoc& doc, const std::string& undoName, bool geographic,
                               const std::function<bool(int position, double x, double y,
                                                        double& newX, double& newY)>& mapPosition,
                               const LocalMapping& mapNotes, TRewriteCounts& counts);

// "Warning: %d positions and %d lines have beed deleted." or the positions-only form;
// empty when nothing was deleted.
std::string DeletedPositionsWarning(const TRewriteCounts& counts);

// Survey Setup > Local system transformation, with the fitted transform of the points dialog.
int ApplyLocalTransformation(SurveyDoc& doc, const CCoordinateTransform& transform,
                             bool geographic);

// Survey Setup > Coordinates network: reads the reference file, builds the network and
// maps the positions. Messages name each failure. 1 when the document was changed.
int ApplyCoordinatesNetwork(SurveyDoc& doc, const std::string& referenceFile, bool geographic);

// Survey Setup > Replace positions from file. 1 when the document was changed.
int ReplacePositionsFromFile(SurveyDoc& doc, const std::string& positionFile, PositionMatch match,
                             bool geographic);

}  // namespace tarvex
