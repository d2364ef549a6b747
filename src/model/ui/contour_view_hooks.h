// The contour and 3-D window of a resistivity document shows a pseudosection that the
// resistivity products build, and its File > Export writes their inversion files instead of
// a grid file. Those products install the two slots below once at start-up; until they do,
// a resistivity document is gridded like any other survey and its export does nothing.
#pragma once

#include <functional>
#include <memory>
#include <vector>

class wxWindow;

namespace tarvex {

class CTarvex96Doc;

// What the resistivity products keep of a pseudosection between building it and exporting
// it (their point buffers). The window only holds it; the products derive their own type.
struct PseudosectionPoints {
    virtual ~PseudosectionPoints() = default;
};

// A pseudosection gridded for the window.
struct PseudosectionGrid {
    // 0 XOY plan, 1 XOZ plan, 2 YOZ plan, 3 along the lines, 4 along the path. Decides the
    // window's header.
    int kind = 0;
    int nx = 0, ny = 0;
    std::vector<double> x, y;    // nx and ny ascending node coordinates
    std::vector<double> values;  // values[i * ny + j] belongs to x[i], y[j]; 1.70141e38 blank
    // Laid out as the values: the reading and position a node stands for (-1 none), which
    // the window's read-out shows. Empty when the builder gives none.
    std::vector<int> readings, positions;
    std::vector<double> nFactors;  // kinds 0 to 2: the n factors the header lists
    bool log10 = false;            // the values are log10 of the resistivity (log colour scale)
    // Null when there is nothing to export.
    std::shared_ptr<PseudosectionPoints> points;
};

// Builds the pseudosection of a document holding resistivity points. False when it cannot;
// the builder has then told the user why, and the window is not opened.
using PseudosectionBuilder = std::function<bool(CTarvex96Doc& doc, PseudosectionGrid& out)>;

// File > Export of a resistivity document's window: writes the inversion files from the
// grid the builder made (called only when its points are not null).
using InversionExporter =
    std::function<void(CTarvex96Doc& doc, const PseudosectionGrid& grid, wxWindow* parent)>;

// Install (or, with an empty function, remove) the slots.
void SetPseudosectionBuilder(PseudosectionBuilder builder);
void SetInversionExporter(InversionExporter exporter);
const PseudosectionBuilder& GetPseudosectionBuilder();
const InversionExporter& GetInversionExporter();

}  // namespace tarvex
