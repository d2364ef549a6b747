/*
 * Smooths a survey document's positions and prepares the results for table rows and for drawing.
 * BeginSmoothing provides the object in doc.m_pSmooth, LoadSmoothingPoints fills and computes it,
 * and ApplySmoothing writes it back and drops it. A fingerprint taken at the load guards that last
 * step: if it no longer matches the document, nothing is written. Points occupy their line's own
 * index range in reverse, so the loading and the writing loop must mirror the index alike.
 */
#include "views/map/position_smoothing.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "model/containers/position_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"

namespace tarvex {
namespace {

constexpr int kUnnumberedLine = 9999;
constexpr int kInitialLines = 100;

// Sets the line's point range; keeps the line's factor as it is.
void SetRange(Smooth& smooth, TLineArray& lines, int line) {
    smooth.set_line_end(line, lines.GetFirstIndex(line), -1.0, 0);
    smooth.set_line_end(line, lines.GetLastIndex(line), -1.0, 1);
    // One line numbered 9999 switches numbering off for the whole object, not just for that line,
    // and SetRange does not switch it on again.
    if (lines.GetLineNumber(line) == kUnnumberedLine) smooth.SetNumberedLines(false);
}

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

double Exponent(double factor) { return factor > 0.0 ? -std::log10(factor) : 0.0; }

// FNV-1a over the bytes of each value.
class Fingerprint {
public:
    // Type and order count as well as value: the same number added as int and as double hashes
    // differently. Pass scalars only, since padding bytes in a struct could make equal values
    // differ.
    template <typename T>
    void Add(T value) {  // by value: the fields of packed records are not aligned
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof value; ++i)
            m_hash = (m_hash ^ bytes[i]) * 1099511628211ull;
    }
    std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 14695981039346656037ull;
};

// Null when the document has no smoothing object or holds a plain Smooth, which carries no load
// mark.
PositionSmoothing* SmoothingOf(SurveyDoc& doc) {
    return dynamic_cast<PositionSmoothing*>(doc.m_pSmooth.get());
}

}  // namespace

std::uint64_t SmoothingSource(const SurveyDoc& doc) {
    Fingerprint f;
    f.Add(doc.m_dCoordScale);
    if (!doc.m_pGrid || !doc.m_pPositionArray) return f.value();
    TGrid& grid = *doc.m_pGrid;
    TLineArray& lines = *grid.GetLines();
    for (int line = grid.GetFirstLine(); line <= grid.GetLastLine(); ++line) {
        f.Add(lines.GetFirstIndex(line));
        f.Add(lines.GetLastIndex(line));
        f.Add(lines.IsDeleted(line) ? 1 : 0);
    }
    const TPositionArray& positions = *doc.m_pPositionArray;
    for (int i = 0; i <= positions.GetLastIndex(); ++i) {
        const TPosition p = positions.GetAt(i);
        f.Add(p.m_dX);
        f.Add(p.m_dY);
        f.Add(p.IsDeleted() ? 1 : 0);
    }
    return f.value();
}

Smooth* BeginSmoothing(SurveyDoc& doc) {
    if (!doc.m_pGrid || !doc.m_pPositionArray) return nullptr;
    // An object already there keeps the size it was made with, so the point loops further down
    // also stop at smooth.n().
    if (!doc.m_pSmooth) {
        try {
            doc.m_pSmooth = std::make_shared<PositionSmoothing>(
                doc.m_pPositionArray->GetLastIndex() + 1, kInitialLines);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    Smooth& smooth = *doc.m_pSmooth;
    if (smooth.error()) {
        doc.m_pSmooth.reset();
        return nullptr;
    }
    TGrid& grid = *doc.m_pGrid;
    TLineArray& lines = *grid.GetLines();
    for (int line = grid.GetFirstLine(); line <= grid.GetLastLine(); ++line)
        if (!lines.IsDeleted(line)) SetRange(smooth, lines, line);
    return &smooth;
}

bool LoadSmoothingPoints(SurveyDoc& doc) {
    PositionSmoothing* loaded = SmoothingOf(doc);
    if (!loaded || !doc.m_pGrid || !doc.m_pPositionArray) return false;
    Smooth& smooth = *loaded;
    TGrid& grid = *doc.m_pGrid;
    TLineArray& lines = *grid.GetLines();
    const TPositionArray& positions = *doc.m_pPositionArray;
    const double scale = doc.m_dCoordScale;
    for (int line = grid.GetFirstLine(); line <= grid.GetLastLine(); ++line) {
        if (lines.IsDeleted(line)) {
            smooth.clear_line(line);
            continue;
        }
        SetRange(smooth, lines, line);
        const int first = lines.GetFirstIndex(line), last = lines.GetLastIndex(line);
        // Slots run up while positions run down: for a range of 10 to 13, slot 10 takes position
        // 13 and slot 13 takes position 10. A deleted position still takes its slot, only
        // disabled, which keeps the pairing ApplySmoothing relies on.
        for (int slot = first, from = last; from >= first && slot < smooth.n(); ++slot, --from) {
            const TPosition p = positions.GetAt(from);
            smooth.x[slot] = p.m_dX / scale;
            smooth.y[slot] = p.m_dY / scale;
            smooth.t[slot] = p.GetTime();
            smooth.enabled[slot] = p.IsDeleted() ? 0 : 1;
        }
    }
    loaded->loaded = true;
    // Computed from the document, not from the slots, so the mark describes the input whatever
    // Compute then returns.
    loaded->loadedFrom = SmoothingSource(doc);
    return smooth.Compute() != 0;
}

bool SmoothingIsStale(SurveyDoc& doc) {
    const PositionSmoothing* loaded = SmoothingOf(doc);
    return loaded && (!loaded->loaded || loaded->loadedFrom != SmoothingSource(doc));
}

bool ApplySmoothing(SurveyDoc& doc) {
    PositionSmoothing* loaded = SmoothingOf(doc);
    // Points smoothed in other coordinates would all land in the wrong place.
    if (!loaded || SmoothingIsStale(doc)) return false;
    Smooth& smooth = *loaded;
    if (doc.m_pGrid && doc.m_pPositionArray && !smooth.error()) {
        TGrid& grid = *doc.m_pGrid;
        TLineArray& lines = *grid.GetLines();
        TPositionArray& positions = *doc.m_pPositionArray;
        const double scale = doc.m_dCoordScale;
        for (int line = grid.GetFirstLine(); line <= grid.GetLastLine(); ++line) {
            if (lines.IsDeleted(line)) continue;
            const int first = lines.GetFirstIndex(line), last = lines.GetLastIndex(line);
            for (int slot = first, to = last; to >= first && slot < smooth.n(); ++slot, --to) {
                TPosition p = positions.GetAt(to);
                // X / scale * scale need not give X back: a point that did not move keeps
                // its stored value rather than drifting by a unit.
                if (smooth.x[slot] != p.m_dX / scale) p.m_dX = std::trunc(scale * smooth.x[slot]);
                // Why the test is needed: 29 at scale 100 is loaded as 0.29, and 100 * 0.29 gives
                // 28.999999999999996, which would be truncated to 28. Repeating the load's own
                // division makes an unmoved point compare exactly equal.
                if (smooth.y[slot] != p.m_dY / scale) p.m_dY = std::trunc(scale * smooth.y[slot]);
                positions.SetAt(to, p);
            }
        }
    }
    // May free the object behind `loaded` and `smooth`, so neither can be used past this point.
    doc.m_pSmooth.reset();
    return true;
}

// Exponents and jump are rounded to whole numbers: a factor of 0.0003 has exponent 3.52 and shows
// as 4, which SmoothRowParams reads back as 0.0001. The order of the cells must match the indexes
// used there.
SmoothRow SmoothRowTexts(const Smooth::LineParams& params, bool numbered, int lineNumber) {
    auto yes = [](int on) { return std::string(on ? "Yes" : "No"); };
    char line[32];
    std::snprintf(line, sizeof line, "Line# %d", lineNumber);
    return {numbered ? std::string(line) : std::string("No line"),
            yes(params.smoothI),
            Format("%.0lf", Exponent(params.factorI)),
            yes(params.despike),
            Format("%.0lf m", params.jump),
            yes(params.smoothII),
            Format("%.0lf", Exponent(params.factorII))};
}

// Cell 0 is left to SmoothRowLine. atof stops where the number ends, so "25 m" gives 25; text
// without a number gives 0, and as an exponent that means a factor of 1.
Smooth::LineParams SmoothRowParams(const SmoothRow& row) {
    Smooth::LineParams p;
    p.smoothI = row[1] == "Yes";
    p.factorI = std::pow(10.0, -std::atof(row[2].c_str()));
    p.despike = row[3] == "Yes";
    p.jump = std::atof(row[4].c_str());
    p.smoothII = row[5] == "Yes";
    p.factorII = std::pow(10.0, -std::atof(row[6].c_str()));
    return p;
}

// The document must have a grid unless the cell is "No line".
int SmoothRowLine(SurveyDoc& doc, const std::string& firstCell) {
    if (firstCell == "No line") return 0;
    TGrid& grid = *doc.m_pGrid;
    int number = 0;
    // %*s skips the word "Line#" and is not counted as a conversion, so a result of 1 means the
    // number itself was read.
    if (std::sscanf(firstCell.c_str(), "%*s%d", &number) == 1)
        for (int line = grid.GetFirstLine(); line <= grid.GetLastLine(); ++line)
            if (grid.GetLines()->GetLineNumber(line) == number) return line;
    return grid.GetLastLine() + 1;
}

std::vector<SmoothListRow> SmoothListRows(SurveyDoc& doc) {
    std::vector<SmoothListRow> rows;
    if (!doc.m_pSmooth || !doc.m_pGrid) return rows;
    TGrid& grid = *doc.m_pGrid;
    TLineArray& lines = *grid.GetLines();
    for (int line = grid.GetLastLine(); line >= grid.GetFirstLine(); --line) {
        Smooth::LineParams params;
        if (lines.IsDeleted(line) || !doc.m_pSmooth->GetLineParams(line, params)) continue;
        rows.push_back({line, SmoothRowTexts(params, doc.m_pSmooth->NumberedLines(),
                                             lines.GetLineNumber(line))});
    }
    return rows;
}

}  // namespace tarvex

namespace tarvex {
namespace {

bool InsideGuard(const DrawRect& r, double x, double y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

DevicePoint Rounded(double x, double y) {
    return {static_cast<std::int32_t>(std::lround(x)), static_cast<std::int32_t>(std::lround(y))};
}

}  // namespace

// Neighbouring points inside the guard gather into one run; a segment with an end outside closes
// the run and, if part of it is visible, becomes a two-point polyline. With A, B inside, C outside
// and D, E inside, the result is A-B, B to the edge, the edge to D, and D-E.
std::vector<std::vector<DevicePoint>> SmoothedPolylines(const Smooth& smooth, const MapTransform& t,
                                                        double scale, const DrawRect& guard) {
    std::vector<std::vector<DevicePoint>> lines;
    std::vector<DevicePoint> run;
    auto endRun = [&] {
        // A moved-from vector is left in an unspecified state; clear() makes it surely empty,
        // which the run.empty() test below depends on.
        if (run.size() > 1) lines.push_back(std::move(run));
        run.clear();
    };
    double px = 0, py = 0, lastX = 0, lastY = 0;
    int lineCursor = 0, pointCursor = -1;
    bool havePrevious = false;
    // A negative result ends the walk; 0 starts a new line, so no segment joins the end of one
    // line to the start of the next.
    for (int r; (r = smooth.get_next_point(px, py, lineCursor, pointCursor)) >= 0;) {
        if (r == 0) {
            endRun();
            havePrevious = false;
            if (pointCursor < 0) continue;  // a line without points
        }
        const double dx = t.ToDeviceX(px * scale), dy = t.ToDeviceY(py * scale);
        if (havePrevious) {
            if (InsideGuard(guard, lastX, lastY) && InsideGuard(guard, dx, dy)) {
                if (run.empty()) run.push_back(Rounded(lastX, lastY));
                run.push_back(Rounded(dx, dy));
            } else {
                endRun();
                double x1 = lastX, y1 = lastY, x2 = dx, y2 = dy;
                if (ClipSegment(guard, x1, y1, x2, y2))
                    lines.push_back({Rounded(x1, y1), Rounded(x2, y2)});
            }
        }
        lastX = dx;
        lastY = dy;
        havePrevious = true;
    }
    endRun();
    return lines;
}

}  // namespace tarvex
