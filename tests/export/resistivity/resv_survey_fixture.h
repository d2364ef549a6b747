// A generated resistivity survey for the pseudosection and inversion tests: parallel lines
// along X with a line note each, and an extraction that puts one point per position.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "export/resistivity/inversion_export.h"
#include "support/export/survey_builder.h"

namespace tarvex::test {

struct ResvSurvey {
    // Lines at y = y0 + gap * line; even lines walk east, odd lines west, from x = 0 to
    // x = length in steps of `step`, with one reading per position (one value per receiver)
    // and one line note with the geometry F = 0.5, P = 1, S = 2, C = 1.
    explicit ResvSurvey(int lines = 2, double gap = 4.0, double length = 10.0, double step = 0.5,
                        double y0 = 100.0);
    // Lines laid as GPS lines are, off the map axes: each runs 20 m at `degrees` from the X
    // axis (counter-clockwise), at its own perpendicular offset from the origin, walked
    // alternately forth and back, with the same readings and geometry as above.
    ResvSurvey(double degrees, const std::vector<double>& offsets);
    void SetGeometry(int note, double f, double p, double s, double c);

    // Entries (note, receiver) for every note and receivers 0..receivers-1, note-major.
    void Entries(int receivers, std::vector<int>& notes, std::vector<int>& entryReceivers) const;

    SurveyBuilder builder;

private:
    // One line from (x0, y0) along the unit (ux, uy), `length` long in steps of `step`.
    void AddLine(int line, double x0, double y0, double ux, double uy, double length, double step,
                 int& t);

public:
    SurveyDoc& doc;
    int lines;
};

// The reading of each receiver at a position: 50 + 2 x + 5 receiver + 9 line.
double ResvTestReading(double x, int receiver, int line);

// Ro of the generated points: 10 + x / 2 + 3 receiver + 7 line.
double ResvTestRho(double x, int receiver, int line);

// One point per undeleted position of each entry's line, from its last position to its first,
// with ResvTestRho.
int ExtractPointsAtPositions(SurveyDoc& doc, std::span<const int> notes,
                             std::span<const int> receivers, int pathMode, TResvLinePoints& points);

}  // namespace tarvex::test
