/*
 * Carries the datum and deleted-data options from the settings into a plain value struct and back.
 * FromSettings and ApplyOptionsSheet both walk the datum through one table of member pointers, so
 * that table alone decides which setting each datum[i] stands for.
 */
#include "positioning/options/options_values.h"

#include "platform/message_box.h"
#include "positioning/gps_parsing/regex_pattern_set.h"
#include "settings/settings.h"

namespace tarvex {
namespace {

// The datum members in page order.
double PositioningSettings::*const kDatumFields[9] = {
    &PositioningSettings::m_dDatumA,     &PositioningSettings::m_dDatumInvFlattening,
    &PositioningSettings::m_dDatumDx,    &PositioningSettings::m_dDatumDy,
    &PositioningSettings::m_dDatumDz,    &PositioningSettings::m_dDatumRotX,
    &PositioningSettings::m_dDatumRotY,  &PositioningSettings::m_dDatumRotZ,
    &PositioningSettings::m_dDatumScale,
};

}  // namespace

// Matched to kDatumFields by index, so the two tables must be reordered together.
const char* const kDatumLabels[9] = {
    "Eliipsoid major axis:", "Inverse flattering:", "DX:",         "DY:",    "DZ:",
    "Rotation X:",           "Rotation Y:",         "Rotation Z:", "Scale:",
};

OptionsValues OptionsValues::FromSettings(const Settings& settings) {
    OptionsValues v;
    v.useWgs84 = settings.positioning.m_bUseWgs84 != 0;
    for (int i = 0; i < 9; ++i) v.datum[i] = settings.positioning.*kDatumFields[i];
    v.deletedUseDefault = settings.exportFiles.m_bDeletedUseDefault != 0;
    v.deletedMarker = settings.exportFiles.m_strDeletedMarker;
    return v;
}

void ApplyOptionsSheet(const OptionsValues& values, CRegExPatternSet& patterns,
                       Settings& settings) {
    // Pattern errors are only reported; the values below are stored regardless.
    std::string report;
    patterns.CompileAll(report);
    if (!report.empty()) ShowMessage("Regexp parsing errors:\n\n" + report, MsgIcon::Information);

    settings.positioning.m_bUseWgs84 = values.useWgs84 ? 1 : 0;
    for (int i = 0; i < 9; ++i) settings.positioning.*kDatumFields[i] = values.datum[i];

    settings.exportFiles.m_bDeletedUseDefault = values.deletedUseDefault ? 1 : 0;
    settings.exportFiles.m_strDeletedMarker = values.deletedMarker;
    // The default choice overrides a typed marker, which is cleared again here. Both formats give
    // at least 12 characters: a blank, a quote, nine for the text and a quote, or twelve for the
    // text alone.
    if (values.deletedUseDefault) {
        settings.exportFiles.m_strDeletedMarker.clear();
        settings.exportFiles.m_strDeletedFormat = " \"%9s\"";
    } else {
        settings.exportFiles.m_strDeletedFormat = "%12s";
    }
}

}  // namespace tarvex
