/*
 * Lays records out as text in memory, without touching a file. A 2-D text is a title line, the
 * spacing and record count, one row per record and closing zeros; the path form adds map pairs
 * after those. The 3-D text gives node counts and steps in both directions and four electrode
 * positions per record, in an axis order chosen by the plot kind. The Interpex function returns
 * the header alone, with no data rows.
 */
#include "export/resistivity/inversion_files.h"

#include <algorithm>
#include <cstdio>

#include "export/channels/channel_text.h"
#include "platform/zero_without_minus.h"
#include "positioning/paths/polyline_path.h"

namespace tarvex {
namespace {

// The row leaves out y, so records that differ only in y would print alike.
void AppendRecords(std::string& text, const std::vector<TResvInvRecord>& records) {
    for (const TResvInvRecord& r : records)
        Appendf(text, "%lf %lf %lf %lf\n", r.x, r.a, r.n, r.value);
}

// The text must arrive holding its title line, since the spacing is appended straight after it.
// The count is taken from the same vector the rows are printed from, so the two agree.
std::string Res2dinvBody(std::string text, const std::vector<TResvInvRecord>& records,
                         double spacing) {
    Appendf(text, "%lf\n3\n%d\n1\n0\n", spacing, static_cast<int>(records.size()));
    AppendRecords(text, records);
    text += "0\n0\n0\n0\n0\n0\n";
    return text;
}

// The title's orientation terms ("%lf", six decimals) and its centre (to a tenth of a metre),
// without a minus when they print as zero, whatever sign the turn gave them.
double Term(double v) { return ZeroWithoutMinus(v, 6); }
double Centre(double v) { return ZeroWithoutMinus(v, 1); }

}  // namespace

// Spacing and left electrode are taken from the arguments; the fields of the same names in p are
// not read.
std::string InterpexHeader(const TInterpexParams& p, double spacing, double left) {
    std::string text;
    Appendf(text, "/SPACING : %lf\n", spacing);
    Appendf(text, "/LEFT ELECTRODE : %lf\n", left);
    Appendf(text, "/CLIENT : %s\n", p.client.c_str());
    Appendf(text, "/COUNTY : %s  /PROJECT : %s  /AZIMUTH : %.*f \n", p.county.c_str(),
            p.project.c_str(), kInterpexAzimuthDecimals, p.azimuth);
    Appendf(text, "/LOCATION : %s  /EQUIPMENT : %s \n", p.location.c_str(), p.equipment.c_str());
    Appendf(text, "/DATE : %s\n", p.date.c_str());
    text += "/ARRAY TYPE : DIPO\n";
    Appendf(text, "/LINE %s DATA: TX INDEX, RX INDEX, RHO-A\n", p.line.c_str());
    return text;
}

std::string Res2dinvText(const TInversionTitle& t, const std::vector<TResvInvRecord>& records,
                         double spacing) {
    std::string text;
    Appendf(text, "%s  Xutm=X*%lf+%.1lf Yutm=X*%lf+%.1lf %s\n", t.title.c_str(), Term(t.nx),
            Centre(t.xAverage), Term(t.ny), Centre(t.yAverage), t.descriptor.c_str());
    return Res2dinvBody(std::move(text), records, spacing);
}

std::string Res2dinvPathText(const TInversionTitle& t, const std::string& pathFile,
                             const std::vector<TResvInvRecord>& records, double spacing,
                             const CPolylinePath& path) {
    std::string text;
    Appendf(text, "%s  Path file %s %s\n", t.title.c_str(), pathFile.c_str(), t.descriptor.c_str());
    text = Res2dinvBody(std::move(text), records, spacing);
    // The pairs carry no key, so they must keep the order of the record rows above. Here r.x is a
    // distance along the path, which the path turns into a map position.
    for (const TResvInvRecord& r : records) {
        double x = 0.0, y = 0.0;
        path.PointAtDistance(r.x, x, y);
        Appendf(text, "%.2lf %.2lf\n", x, y);
    }
    return text;
}

std::string Res3dinvText(const TInversionTitle& t, int plotKind,
                         const std::vector<TResvInvRecord>& records, double spacing,
                         const TLineGrid& lines) {
    // This flag swaps the title terms, the counts and steps, and the coordinate pairs together;
    // swapping one alone would set columns against the wrong axis. Term gets the value already
    // negated, so an ny of 0 prints as 0.000000, not -0.000000.
    const bool alongY = plotKind == 2;
    std::string text;
    // Every kind but the view along Y takes the plain orientation, so a plan view exported to
    // 3-D still gets the title line the format needs.
    if (alongY)
        Appendf(text, "%s  Xutm=X*%lf+Y*%lf+%.1lf Yutm=X*%lf+Y*%lf+%.1lf %s\n", t.title.c_str(),
                Term(t.ny), Term(-t.ny90), Centre(t.xAverage), Term(-t.nx), Term(t.nx90),
                Centre(t.yAverage), t.descriptor.c_str());
    else
        Appendf(text, "%s  Xutm=X*%lf+Y*%lf+%.1lf Yutm=X*%lf+Y*%lf+%.1lf %s\n", t.title.c_str(),
                Term(t.ny90), Term(-t.ny), Centre(t.xAverage), Term(-t.nx90), Term(t.nx),
                Centre(t.yAverage), t.descriptor.c_str());
    double lo = 0.0, hi = 0.0;
    bool first = true;
    for (const TResvInvRecord& r : records) {
        // Half the gap between the inner electrodes, which lie n * a apart around the mid-point.
        // With x = 10, a = 2 and n = 3, h is 3 and the electrodes stand at 5, 7, 13 and 15.
        const double h = r.n * r.a / 2;
        for (double x : {r.x - h - r.a, r.x - h, r.x + h, r.x + h + r.a}) {
            if (first || x < lo) lo = x;
            if (first || x > hi) hi = x;
            first = false;
        }
    }
    // Counts nodes, not intervals, hence the added 1: electrodes from 5 to 15 at a spacing of 2
    // give 5 + 1 = 6. Without records both limits stay 0 and the extent is 1.
    const int extent = static_cast<int>(std::trunc((hi - lo) / spacing)) + 1;
    std::fprintf(stderr, "%lf xxmin=%lf xxmax=%lf\n", spacing, lo, hi);
    const int count = static_cast<int>(records.size());
    if (alongY)
        Appendf(text, "%d\n%d\n%lf\n%lf\n3\n%d\n", lines.count, extent, lines.gap, spacing, count);
    else
        Appendf(text, "%d\n%d\n%lf\n%lf\n3\n%d\n", extent, lines.count, spacing, lines.gap, count);
    // Each dipole is written inner electrode first: c - h before c - h - a, then c + h before c +
    // h + a.
    for (const TResvInvRecord& r : records) {
        const double c = r.x, h = r.n * r.a / 2, y = r.y;
        if (alongY)
            Appendf(text, "%lf %lf    %lf %lf   %lf %lf   %lf %lf   %lf\n", y, c - h, y,
                    c - h - r.a, y, c + h, y, c + h + r.a, r.value);
        else
            Appendf(text, "%lf %lf    %lf %lf   %lf %lf   %lf %lf   %lf\n", c - h, y, c - h - r.a,
                    y, c + h, y, c + h + r.a, y, r.value);
    }
    text += "0\n0\n0\n0\n0\n0\n";
    return text;
}

}  // namespace tarvex
