// A generated magnetic survey of parallel east-west lines whose levels alternate: the same
// smooth field on every line plus `stripe` on even lines and minus `stripe` on odd ones.
#pragma once

#include <string>

namespace tarvex::test {

struct StripedSurvey {
    int lines = 10;
    int pointsPerLine = 100;   // at x = 0, 1, 2, ...
    double lineSpacing = 2.0;  // y = spacing * line
    double stripe = 3.0;
    bool header = true;  // "X Y FIELD LINE"
};

// The smooth part at (x, y): 20 sin(x/15) cos(y/40).
double StripedSurveyField(double x, double y);

// The file's text, LF line ends; columns X, Y, FIELD, LINE (line numbers from 0).
std::string StripedSurveyText(const StripedSurvey& survey);

}  // namespace tarvex::test
