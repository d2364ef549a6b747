/*
 * Generates survey text from a formula, so a test can compare a result with StripedSurveyField,
 * the same field without stripes.
 */
#include "support/striped_survey.h"

#include <cmath>
#include <cstdio>

namespace tarvex::test {

double StripedSurveyField(double x, double y) {
    return 20.0 * std::sin(x / 15.0) * std::cos(y / 40.0);
}

std::string StripedSurveyText(const StripedSurvey& survey) {
    std::string text = survey.header ? "X Y FIELD LINE\n" : "";
    text.reserve(static_cast<std::size_t>(survey.lines) * survey.pointsPerLine * 32);
    char row[128];
    for (int line = 0; line < survey.lines; ++line) {
        const double y = survey.lineSpacing * line;
        const double level = line % 2 ? -survey.stripe : survey.stripe;
        for (int i = 0; i < survey.pointsPerLine; ++i) {
            const double x = i;
            std::snprintf(row, sizeof row, "%.2f %.2f %.4f %d\n", x, y,
                          StripedSurveyField(x, y) + level, line);
            text += row;
        }
    }
    return text;
}

}  // namespace tarvex::test
