/*
 * Builds the status pane texts for the node under the mouse. In 2-D, MouseToMap supplies the point
 * whose coordinates PickPanes prints; in 3-D they come from the node's own column and row. They
 * are filled in before IsPickValid is asked, so a node without a reading still shows its place.
 * After that check, the node's position index is looked up in one document and its reading index
 * in another.
 */
#include "views/plots/grid/pick_panes.h"

#include <cmath>

#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "model/numeric/printf_text.h"
#include "model/time/time_code.h"
#include "platform/seconds_date_text.h"

namespace tarvex {

MapPoint MouseToMap(const GridNodes& nodes, PixelPoint first, PixelPoint last, PixelPoint mouse) {
    // Equal pixels would make the divisions below divide by zero. On y it is the first node that
    // moves, since pixel y grows downwards and that node normally has the larger y.
    if (last.x == first.x) last.x += 1;
    if (last.y == first.y) first.y += 1;
    const double xa = nodes.X(0), xb = nodes.X(nodes.nx - 1);
    const double ya = nodes.Y(0), yb = nodes.Y(nodes.ny - 1);
    return {xa + (xb - xa) * (mouse.x - first.x) / (last.x - first.x),
            ya + (yb - ya) * (first.y - mouse.y) / (first.y - last.y)};
}

bool IsPickValid(const GridNodes& nodes, int i, int j) {
    return nodes.HasNodes() && nodes.Inside(i, j) && nodes.Position(i, j) != -1 &&
           nodes.Reading(i, j) != -1;
}

PickPaneTexts PickPanes(const GridNodes& nodes, int i, int j, bool twoD, MapPoint mouse,
                        const SurveyDoc& viewDoc, const SurveyDoc& readingDoc, int channel) {
    PickPaneTexts t;
    // As the map's panes: degrees need eight decimals, metres two (centimetres).
    const bool degrees = viewDoc.m_bGeographic && !viewDoc.m_bProjected;
    const char* xFormat = degrees ? "X: %.8f" : "X: %.2f";
    const char* yFormat = degrees ? "Y: %.8f" : "Y: %.2f";
    if (twoD) {
        t.x = PrintfText(xFormat, mouse.x);
        t.y = PrintfText(yFormat, mouse.y);
    } else {
        if (i >= 0 && i < nodes.nx) t.x = PrintfText(xFormat, nodes.X(i));
        if (j >= 0 && j < nodes.ny) t.y = PrintfText(yFormat, nodes.Y(j));
    }
    if (!IsPickValid(nodes, i, j)) return t;
    const int p = nodes.Position(i, j), r = nodes.Reading(i, j);
    // IsPickValid has ruled out -1, so only the upper end is compared; an index past it leaves
    // both texts empty.
    if (viewDoc.m_pPositionArray && p <= viewDoc.m_pPositionArray->GetLastIndex()) {
        t.line = PrintfText("LN: %d", viewDoc.m_pPositionArray->GetLine(p));
        t.mark = PrintfText("MK: %d", viewDoc.m_pPositionArray->GetMark(p));
    }
    t.reading = PrintfText("Reading Number: %d", r);
    const TReadingArray* readings = readingDoc.m_pReadingArray.get();
    if (readings && r <= readings->GetLastIndex()) {
        t.field = PrintfText("FIELD: %.3f", readings->GetValue(r, channel) / 1000.0);
        // The fraction is cut towards zero, so 2.9 shifts the time by 2 and -2.9 by -2.
        const double bias =
            viewDoc.m_pReadingArray ? std::trunc(viewDoc.m_pReadingArray->m_dClockBias) : 0.0;
        TDateTimeParts d;
        TimeCodeToDateTime(d, readings->GetTime(r) + bias, viewDoc.m_nBaseYear);
        t.date = PrintfText("%.2d/%.2d/%.2ld %.2d:%.2d:%.2d", d.month, d.day,
                            DateTextYear(d.fullYear), d.hour, d.minute, d.second);
    }
    return t;
}

}  // namespace tarvex
