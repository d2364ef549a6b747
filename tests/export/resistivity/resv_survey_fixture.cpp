/*
 * Builds surveys of parallel lines whose readings and resistivities are plain linear formulas of
 * x, receiver and line, so tests can work out expected values by hand. Both constructors turn
 * their layout into start points and unit directions and pass each line to AddLine, which fills
 * the document. Entries pairs the notes with receivers, and ExtractPointsAtPositions follows each
 * note to its line to produce the points. Lines must be added in index order, because a note finds
 * its line by the zero-based index stored in it.
 */
#include "resv_survey_fixture.h"

#include <cmath>
#include <numbers>

#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/grid/line_array.h"

namespace tarvex::test {

ResvSurvey::ResvSurvey(int lineCount, double gap, double length, double step, double y0)
    : doc(builder.doc), lines(lineCount) {
    // One counter runs through all lines, so the numbering goes on from line to line and each
    // position comes directly after its reading.
    int t = 0;
    for (int line = 0; line < lineCount; ++line) {
        const bool east = line % 2 == 0;
        AddLine(line, east ? 0.0 : length, y0 + gap * line, east ? 1.0 : -1.0, 0.0, length, step,
                t);
    }
}

ResvSurvey::ResvSurvey(double degrees, const std::vector<double>& offsets)
    : doc(builder.doc), lines(static_cast<int>(offsets.size())) {
    const double length = 20.0, a = degrees * std::numbers::pi / 180.0;
    const double ux = std::cos(a), uy = std::sin(a);
    int t = 0;
    for (int line = 0; line < lines; ++line) {
        // Offsets go along the left normal (-uy, ux): at 90 degrees an offset of 4 moves the
        // line's origin to about (-4, 0).
        const double ox = -uy * offsets[line], oy = ux * offsets[line];
        if (line % 2 == 0)
            AddLine(line, ox, oy, ux, uy, length, 0.5, t);
        else
            AddLine(line, ox + length * ux, oy + length * uy, -ux, -uy, length, 0.5, t);
    }
}

void ResvSurvey::AddLine(int line, double x0, double y0, double ux, double uy, double length,
                         double step, int& t) {
    // Adding 0.5 rounds to the nearest whole step: 10 / 0.5 gives 20 steps, hence 21 positions
    // with both ends included.
    const int steps = static_cast<int>(length / step + 0.5);
    const int first = doc.m_pPositionArray->GetLastIndex() + 1;
    for (int m = 0; m <= steps; ++m) {
        const double x = x0 + m * step * ux, y = y0 + m * step * uy;
        builder.AddReading(ResvTestReading(x, 0, line), ResvTestReading(x, 1, line), t++, 2);
        builder.AddPosition(line + 1, m, x, y, t++, 1);
    }
    builder.AddLine(first, doc.m_pPositionArray->GetLastIndex());
    TFieldNote note(line + 1, 0.0, first, 0, TPause::kNoteTag);
    note.SetLineIndex(line);
    note.SetGeometry(0.5, 1.0, 2.0, 1.0, 0, 0);
    doc.m_pLineNoteArray->Add(note);
}

void ResvSurvey::SetGeometry(int note, double f, double p, double s, double c) {
    TFieldNote n = doc.m_pLineNoteArray->GetAt(note);
    n.SetGeometry(f, p, s, c, 0, 0);
    doc.m_pLineNoteArray->SetAt(note, n);
}

void ResvSurvey::Entries(int receivers, std::vector<int>& notes,
                         std::vector<int>& entryReceivers) const {
    notes.clear();
    entryReceivers.clear();
    for (int note = 0; note <= doc.m_pLineNoteArray->GetLastIndex(); ++note)
        for (int r = 0; r < receivers; ++r) {
            notes.push_back(note);
            entryReceivers.push_back(r);
        }
}

double ResvTestReading(double x, int receiver, int line) {
    return 50.0 + 2.0 * x + 5.0 * receiver + 9.0 * line;
}

double ResvTestRho(double x, int receiver, int line) {
    return 10.0 + x / 2 + 3.0 * receiver + 7.0 * line;
}

int ExtractPointsAtPositions(SurveyDoc& doc, std::span<const int> notes,
                             std::span<const int> receivers, int, TResvLinePoints& points) {
    points = {};
    TLineArray& lines = *doc.m_pLineArray;
    const TPositionArray& positions = *doc.m_pPositionArray;
    for (size_t e = 0; e < notes.size(); ++e) {
        const int line = doc.m_pLineNoteArray->GetAt(notes[e]).GetLineIndex();
        // A deleted line still adds an element, -1, so entryStart stays parallel to notes and
        // receivers.
        if (lines.IsDeleted(line)) {
            points.entryStart.push_back(-1);
            continue;
        }
        points.entryStart.push_back(static_cast<int>(points.x.size()));
        for (int m = lines.GetLastIndex(line); m >= lines.GetFirstIndex(line); --m) {
            if (positions.IsDeleted(m)) continue;
            const double x = positions.GetX(m) / doc.m_dCoordScale;
            points.x.push_back(x);
            points.y.push_back(positions.GetY(m) / doc.m_dCoordScale);
            points.rho.push_back(ResvTestRho(x, receivers[e], line));
        }
    }
    return 1;
}

}  // namespace tarvex::test
