/*
 * Builds the resistivity header from a title picked by kind, the n factors and a log scale note. A
 * kind outside 0 to 4 gets no title.
 */
#include "views/plots/contour_view_text.h"

#include "model/numeric/printf_text.h"

namespace tarvex {

std::string ResistivityHeader(int kind, const std::vector<double>& nFactors, bool log10) {
    static const char* const kTitles[] = {
        "Resistivity data in XOY plan for N factor(s):", "Resistivity data in XOZ plan for Y:",
        "Resistivity data in YOZ plan for X:", "Resistivity pseudosection along the line(s).",
        "Resistivity pseudosection along the path."};
    std::string header = kind >= 0 && kind <= 4 ? kTitles[kind] : "";
    // Factors 1 and 2.5 are appended as "1.0 2.5 ", each with a trailing space.
    if (kind >= 0 && kind <= 2)
        for (double n : nFactors) header += PrintfText("%.1lf ", n);
    if (log10) header += ". Log scale";
    return header;
}

}  // namespace tarvex
