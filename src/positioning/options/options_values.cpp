#include "positioning/options/options_values.h"

#include "settings/settings.h"
#include "platform/message_box.h"
#include "positioning/gps_parsing/regex_pattern_set.h"

namespace tarvex {
namespace {

// The datum members in page order.
double Settings::*const kDatumFields[9] = {
    &Settings::m_dDatumA,    &Settings::m_dDatumInvFlattening, &Settings::m_dDatumDx,
    &Settings::m_dDatumDy,   &Settings::m_dDatumDz,            &Settings::m_dDatumRotX,
    &Settings::m_dDatumRotY, &Settings::m_dDatumRotZ,          &Settings::m_dDatumScale,
};

}  // namespace

const char* const kDatumLabels[9] = {
    "Eliipsoid major axis:", "Inverse flattering:", "DX:",          "DY:",     "DZ:",
    "Rotation X:",           "Rotation Y:",         "Rotation Z:",  "Scale:",
};

OptionsValues OptionsValues::FromSettings(const Settings& settings) {
    OptionsValues v;
    v.useWgs84 = settings.m_bUseWgs84 != 0;
    for (int i = 0; i < 9; ++i) v.datum[i] = settings.*kDatumFields[i];
    v.deletedUseDefault = settings.m_bDeletedUseDefault != 0;
    v.deletedMarker = settings.m_strDeletedMarker;
    return v;
}

void ApplyOptionsSheet(const OptionsValues& values, CRegExPatternSet& patterns,
                       Settings& settings) {
    std::string report;
    patterns.CompileAll(report);
    if (!report.empty()) ShowMessage("Regexp parsing errors:\n\n" + report, MsgIcon::Information);

    settings.m_bUseWgs84 = values.useWgs84 ? 1 : 0;
    for (int i = 0; i < 9; ++i) settings.*kDatumFields[i] = values.datum[i];

    settings.m_bDeletedUseDefault = values.deletedUseDefault ? 1 : 0;
    settings.m_strDeletedMarker = values.deletedMarker;
    if (values.deletedUseDefault) {
        settings.m_strDeletedMarker.clear();
        settings.m_strDeletedFormat = " \"%9s\"";
    } else {
        settings.m_strDeletedFormat = "%12s";
    }
}

}  // namespace tarvex
