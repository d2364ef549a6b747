// The values of the GPS DATUM and Misc. Settings pages of the Options sheet, and what OK of
// the sheet does with them.
#pragma once

#include <string>

namespace tarvex {

class CRegExPatternSet;
struct Settings;

struct OptionsValues {
    bool useWgs84 = true;
    // Semi-major axis (m), inverse flattening, shifts to WGS84, rotations, scale.
    double datum[9] = {};
    bool deletedUseDefault = true;
    std::string deletedMarker;

    static OptionsValues FromSettings(const Settings& settings);
};

// Labels of the nine datum values, in page order.
extern const char* const kDatumLabels[9];

// OK of the sheet (after the GPS page stored its part): the pattern set is compiled again
// and a non-empty report shown; the datum is stored; the deleted-data marker is stored,
// and the export format follows the default-marker choice.
void ApplyOptionsSheet(const OptionsValues& values, CRegExPatternSet& patterns, Settings& settings);

}  // namespace tarvex
