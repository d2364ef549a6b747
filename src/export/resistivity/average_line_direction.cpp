/*
 * Fits a direction to the undeleted positions of each listed line, turns fits that oppose the
 * first, and sums them into one unit mean. The same loop sums the positions for the centre, so a
 * line with more positions pulls the centre harder.
 */
#include "export/resistivity/average_line_direction.h"

#include <cmath>
#include <cstdio>

#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/line_array.h"
#include "model/numeric/get_direction.h"

namespace tarvex {

// `line` may already hold an index that is out of range or deleted when this returns false, so use
// it only after true.
bool ResvNoteLine(const SurveyDoc& doc, int note, int& line) {
    if (!doc.m_pLineNoteArray || !doc.m_pLineArray) return false;
    if (note < 0 || note > doc.m_pLineNoteArray->GetLastIndex()) return false;
    line = doc.m_pLineNoteArray->GetAt(note).GetLineIndex();
    if (line < 0 || line > doc.m_pLineArray->GetLastIndex()) return false;
    return !doc.m_pLineArray->IsDeleted(line);
}

int GetAverageLineDirection(const SurveyDoc& doc, std::span<const int> notes,
                            TAverageLineDirection& out) {
    if (!HasLineNotes(doc) || notes.empty()) return 0;
    TLineArray& lines = *doc.m_pLineArray;
    const TPositionArray& positions = *doc.m_pPositionArray;
    const double scale = doc.m_dCoordScale;
    // Sized for the whole list first, so skipped entries keep 0, 0 and the indices stay those of
    // `notes`.
    out.lineX.assign(notes.size(), 0.0);
    out.lineY.assign(notes.size(), 0.0);

    double sumX = 0.0, sumY = 0.0;
    long count = 0;
    double firstX = 0.0, firstY = 0.0, meanX = 0.0, meanY = 0.0;
    bool haveFirst = false, allXZero = true, allYZero = true;
    std::vector<double> x, y, t;
    for (size_t e = 0; e < notes.size(); ++e) {
        int line = 0;
        if (!ResvNoteLine(doc, notes[e], line)) continue;
        x.clear();
        y.clear();
        t.clear();
        for (int m = lines.GetLastIndex(line); m >= lines.GetFirstIndex(line) && m >= 0; --m) {
            if (positions.IsDeleted(m)) continue;
            x.push_back(positions.GetX(m) / scale);
            y.push_back(positions.GetY(m) / scale);
            t.push_back(positions.GetTime(m));
            sumX += x.back();
            sumY += y.back();
            ++count;
        }
        double dx = 0.0, dy = 0.0;
        get_direction(x.data(), y.data(), t.data(), static_cast<int>(x.size()), dx, dy);
        // The fit points back along the run as gathered; the line's own direction is the way
        // it was walked, whichever way its records run in the file.
        if (!t.empty() && t.front() < t.back()) {
            dx = -dx;
            dy = -dy;
        }
        // Stored before the flips below, which serve the mean only and would lose the walking
        // direction.
        out.lineX[e] = dx;
        out.lineY[e] = dy;
        if (dx < 0) {
            dx = -dx;
            dy = -dy;
        }
        if (!haveFirst) {
            haveFirst = true;
            firstX = dx;
            firstY = dy;
        } else if (dx * firstX + dy * firstY < 0) {
            // Needed for lines near the y axis: after a first (0.1, 0.99), a fit of (0.1, -0.99)
            // has a negative dot product and becomes (-0.1, 0.99), so the two add up instead of
            // cancelling.
            dx = -dx;
            dy = -dy;
        }
        std::fprintf(stderr, "%lf %lf\n", dy, dx);
        if (dx != 0.0) allXZero = false;
        if (dy != 0.0) allYZero = false;
        meanX += dx;
        meanY += dy;
    }
    // No entry led to an undeleted line; the mean and centre in `out` are left as they were.
    if (!haveFirst) return 0;
    // A zero sum would make the division by length fail, so an axis stands in: y when each fit had
    // x = 0, otherwise x.
    if (meanX == 0.0 && meanY == 0.0) {
        if (allXZero)
            meanY = 1.0;
        else if (allYZero)
            meanX = 1.0;
        else
            meanX = 1.0;
    }
    const double length = std::hypot(meanX, meanY);
    meanX /= length;
    meanY /= length;
    if (std::fabs(meanX) > std::fabs(meanY) ? meanX < 0
                                            : (std::fabs(meanY) > std::fabs(meanX) && meanY < 0)) {
        meanX = -meanX;
        meanY = -meanY;
    }
    out.nx = meanX;
    out.ny = meanY;
    out.xAverage = count ? sumX / count : 0.0;
    out.yAverage = count ? sumY / count : 0.0;
    return 1;
}

}  // namespace tarvex
