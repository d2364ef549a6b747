/*
 * Replaces the coordinates of a whole survey in two passes. RewriteDocumentCoordinates first asks
 * a mapping for each new place and checks its range, then saves an undo step and writes the
 * values, deletions, flags and scale. The three commands differ only in where the mapping comes
 * from: a fitted transform, a triangulated reference network or records read from a file. A
 * position the mapping rejects is deleted, so a mapping that covers little of the survey removes
 * most of it.
 */
#include "positioning/transforms/document_coordinates.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "platform/message_box.h"
#include "platform/tool_run.h"
#include "positioning/transforms/coord_network.h"
#include "positioning/transforms/coordinate_transform.h"
#include "settings/positioning_settings.h"

namespace tarvex {
namespace {

// Coordinates are stored as the value times one of these scales. A longitude of 180 becomes 1 800
// 000 000, still within the 32-bit limit, while projected values are refused beyond about 21 474
// 836.
constexpr double kGeographicScale = 10000000.0;
constexpr double kProjectedScale = 100.0;
// Stored coordinates are drawn and bounded as 32-bit integers.
constexpr double kStoredLimit = 2147483647.0;

// The result of the first pass for one position or field note. The index refers to the array the
// item came from, and x and y mean something only when found is true.
struct NewPlace {
    int index;
    bool found;
    double x, y;  // new coordinates, unscaled
};

// NaN fails this comparison, as infinity does, so a mapping that yields either makes the whole
// rewrite refuse.
bool FitsStored(double value, double scale) { return std::fabs(value * scale) <= kStoredLimit; }

void SetDocumentFlags(SurveyDoc& doc, bool geographic, double sumX, double sumY, int count) {
    PositioningSettings& settings = AppPositioningSettings();
    if (geographic) {
        // The sums hold unscaled degrees of the positions that were kept, x being longitude. When
        // none was kept the old means stay and no division by zero occurs.
        if (count > 0) {
            doc.m_dMeanLongitude = sumX / count;
            doc.m_dMeanLatitude = sumY / count;
        }
        if (!doc.m_bNoSavePrompt) doc.m_bGeographic = 1;
        doc.m_bProjected = doc.m_bUtmMode = 0;
        settings.g_bOffsetUseUtm = 0;
    } else {
        if (!doc.m_bNoSavePrompt) doc.m_bGeographic = 0;
        doc.m_bProjected = doc.m_bUtmMode = 1;
        settings.g_bOffsetUseUtm = 1;
    }
}

// Positions and field notes through the same mapping; the deletions are reported.
int RewriteEverything(SurveyDoc& doc, const std::string& undoName, bool geographic,
                      const LocalMapping& map) {
    // Both kinds of item share one mapping here. The wrapper only drops the position index, which
    // a purely geometric mapping doesn't need.
    TRewriteCounts counts;
    if (!RewriteDocumentCoordinates(
            doc, undoName, geographic,
            [&](int, double x, double y, double& nx, double& ny) { return map(x, y, nx, ny); }, map,
            counts))
        return 0;
    if (const std::string warning = DeletedPositionsWarning(counts); !warning.empty())
        ShowMessage(warning, MsgIcon::Information);
    return 1;
}

}  // namespace

std::string DeletedPositionsWarning(const TRewriteCounts& counts) {
    // Testing positions is enough: a line is counted only after at least one of its own positions
    // was.
    if (counts.positions <= 0) return "";
    char text[160];
    if (counts.lines > 0)
        std::snprintf(text, sizeof text, "Warning: %d positions and %d lines have beed deleted.",
                      counts.positions, counts.lines);
    else
        std::snprintf(text, sizeof text, "Warning: %d positions have beed deleted.",
                      counts.positions);
    return text;
}

int RewriteDocumentCoordinates(
    SurveyDoc& doc, const std::string& undoName, bool geographic,
    const std::function<bool(int, double, double, double&, double&)>& mapPosition,
    const LocalMapping& mapNotes, TRewriteCounts& counts) {
    counts = {};
    if (!doc.m_pGrid || !doc.m_pLineArray || !doc.m_pPositionArray) return 0;
    TPositionArray& positions = *doc.m_pPositionArray;
    TLineArray& lines = *doc.m_pLineArray;
    const double oldScale = doc.m_dCoordScale;
    const double newScale = geographic ? kGeographicScale : kProjectedScale;

    // Work out every new place first: the document stays untouched when one of them can't
    // be stored.
    std::vector<std::vector<NewPlace>> places;
    bool outOfRange = false;
    for (int line = doc.m_pGrid->GetFirstLine(); line <= doc.m_pGrid->GetLastLine(); ++line) {
        // An entry is added even for a line without positions, because the second pass finds the
        // line number by counting entries from the first line.
        std::vector<NewPlace>& linePlaces = places.emplace_back();
        // A negative first index skips the line and leaves its entry empty.
        for (int j = lines.GetFirstIndex(line); j >= 0 && j <= lines.GetLastIndex(line); ++j) {
            NewPlace place{j, false, 0, 0};
            // The mapping works in real units, so the stored value is divided by the scale in
            // force until now: 12345 at scale 100 is passed as 123.45.
            place.found = mapPosition(j, positions.GetX(j) / oldScale, positions.GetY(j) / oldScale,
                                      place.x, place.y);
            if (place.found && !(FitsStored(place.x, newScale) && FitsStored(place.y, newScale)))
                outOfRange = true;
            linePlaces.push_back(place);
        }
    }
    TFieldNoteArray* notes = doc.m_pFieldNoteArray.get();
    std::vector<NewPlace> notePlaces;
    // An empty mapNotes leaves this list empty, and the second pass then touches no notes.
    if (mapNotes && notes)
        for (int n = 0; n <= notes->GetLastIndex(); ++n) {
            const TFieldNote note = notes->GetAt(n);
            NewPlace place{n, false, 0, 0};
            place.found =
                mapNotes(note.GetX() / oldScale, note.GetY() / oldScale, place.x, place.y);
            if (place.found && !(FitsStored(place.x, newScale) && FitsStored(place.y, newScale)))
                outOfRange = true;
            notePlaces.push_back(place);
        }
    if (outOfRange) {
        ShowMessage(
            "The new coordinates lie outside the range a survey can hold.\n"
            "Please check the reference points and the coordinate choice. Nothing was changed.",
            MsgIcon::Warning);
        return 0;
    }
    // Taken after the range check, so a refused rewrite leaves no undo step, and before the first
    // write, so the step holds the old geometry. If it can't be saved, nothing is changed.
    if (!doc.SaveUndo(undoName, kUndoGeometry)) return 0;

    double sumX = 0, sumY = 0;
    int summed = 0;
    int line = doc.m_pGrid->GetFirstLine();
    for (const std::vector<NewPlace>& linePlaces : places) {
        int matched = 0;
        for (const NewPlace& place : linePlaces) {
            if (!place.found) {
                // The indexes from the first pass are used on after this call, so Delete must not
                // move later positions. In the same way DeleteLine below must not renumber the
                // lines that follow.
                positions.Delete(place.index);
                ++counts.positions;
                continue;
            }
            ++matched;
            positions.SetX(place.index, place.x * newScale);
            positions.SetY(place.index, place.y * newScale);
            sumX += place.x;
            sumY += place.y;
            ++summed;
        }
        // A line that had no positions to begin with is neither deleted nor counted.
        if (!linePlaces.empty() && matched == 0) {
            lines.DeleteLine(line);
            ++counts.lines;
        }
        ++line;
    }
    for (const NewPlace& place : notePlaces) {
        if (!place.found) continue;
        // This is a copy, so the change takes effect only through SetAt.
        TFieldNote note = notes->GetAt(place.index);
        note.SetX(place.x * newScale);
        note.SetY(place.y * newScale);
        notes->SetAt(place.index, note);
    }
    SetDocumentFlags(doc, geographic, sumX, sumY, summed);
    // The scale has to change along with the stored values, since a reader divides by it. The
    // bounds come last, when values and deletions are in place.
    doc.m_dCoordScale = newScale;
    doc.m_pGrid->UpdateBounds();
    return 1;
}

int ApplyLocalTransformation(SurveyDoc& doc, const CCoordinateTransform& transform,
                             bool geographic) {
    if (!transform.HasSolution()) return 0;
    return RewriteEverything(doc, "Coordinate transformation", geographic,
                             [&](double x, double y, double& nx, double& ny) {
                                 // Transform takes its outputs first, the reverse of the order in
                                 // LocalMapping. The same swap is needed for LocalToGlobal in the
                                 // network command.
                                 return transform.Transform(nx, ny, x, y) != 0;
                             });
}

int ApplyCoordinatesNetwork(SurveyDoc& doc, const std::string& referenceFile, bool geographic) {
    std::vector<TReferencePoint> points;
    ToolRun run;
    if (!ReadReferencePoints(referenceFile, points, run)) {
        ShowMessage("Can not open input file", MsgIcon::Warning);
        return 0;
    }
    // What the file left out is told before what the command makes of the rest.
    run.Tell();
    if (points.empty()) {
        ShowMessage("There is no positions in the file. Operation aborted", MsgIcon::Information);
        return 0;
    }
    TCoordNetwork network;
    if (!network.Allocate(static_cast<unsigned>(points.size()))) {
        ShowMessage("Can not allocate memory for reference points. Stop", MsgIcon::Information);
        return 0;
    }
    // The result is ignored on purpose: the capacity equals the number of points, so a 0 can only
    // mean repeated local coordinates, and then the first record stands.
    for (const TReferencePoint& p : points)
        network.AddPoint(p.globalX, p.globalY, p.localX, p.localY);
    if (!network.Build()) {
        ShowMessage("Can not build reference positions network. Operation aborted",
                    MsgIcon::Information);
        return 0;
    }
    // Positions outside the triangles have no mapping and are deleted, so the reference points
    // should enclose the survey. Consecutive positions usually fall in the same or a nearby
    // triangle, which suits the network's remembered search start.
    return RewriteEverything(doc, "Reference positions network", geographic,
                             [&](double x, double y, double& nx, double& ny) {
                                 return network.LocalToGlobal(nx, ny, x, y) != 0;
                             });
}

int ReplacePositionsFromFile(SurveyDoc& doc, const std::string& positionFile, PositionMatch match,
                             bool geographic) {
    std::map<std::string, TNewPosition> records;
    ToolRun run;
    if (!ReadPositionFile(positionFile, match, records, run)) {
        ShowMessage("Can not open input file", MsgIcon::Warning);
        return 0;
    }
    run.Tell();
    const TPositionArray& positions = *doc.m_pPositionArray;
    // This runs only in the first pass, so it sees the line, mark and coordinates as they were
    // before any change.
    auto mapPosition = [&](int j, double x, double y, double& newX, double& newY) {
        // The key has to be formed just as ReadPositionFile formed those of the records. A
        // mismatch looks like a missing record, and the position is deleted. Positions with equal
        // keys all receive the same new place.
        const std::string key = match == PositionMatch::MarksAndLines
                                    ? PositionKey(positions.GetLine(j), positions.GetMark(j))
                                    : PositionKey(x, y);
        const auto it = records.find(key);
        if (it == records.end()) return false;
        newX = it->second.x;
        newY = it->second.y;
        return true;
    };
    TRewriteCounts counts;
    // The null mapping means field notes aren't looked up, since the records are matched to
    // positions.
    if (!RewriteDocumentCoordinates(doc, "Replace positions", geographic, mapPosition, nullptr,
                                    counts))
        return 0;
    if (const std::string warning = DeletedPositionsWarning(counts); !warning.empty())
        ShowMessage(warning, MsgIcon::Information);
    return 1;
}

}  // namespace tarvex
