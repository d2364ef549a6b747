// The resistivity products of the contour window: its pseudosection, built from the points
// the plot commands extracted into the document, and its File > Export, which writes the
// inversion files of the lines that built it.
#pragma once

#include <memory>
#include <vector>

class wxWindow;

namespace tarvex {

class CTarvex96Doc;
class IResvInversionDialogs;
struct PseudosectionGrid;

// A new contour window grids 100 by 100 nodes.
inline constexpr int kResvSectionNodes = 100;

bool BuildResvPseudosection(CTarvex96Doc& doc, PseudosectionGrid& out);
void ExportResvInversion(CTarvex96Doc& doc, const PseudosectionGrid& grid, wxWindow* parent);

// The three export dialogs shown for real; tests put their own in place.
std::unique_ptr<IResvInversionDialogs> MakeResvInversionDialogs(wxWindow* parent);
using ResvInversionDialogsFactory = std::unique_ptr<IResvInversionDialogs> (*)(wxWindow* parent);
void SetResvInversionDialogsFactory(ResvInversionDialogsFactory factory);

// Installs both into the contour window.
void InstallResvContourProducts();

}  // namespace tarvex
