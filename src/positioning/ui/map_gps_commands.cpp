/*
 * Edits how a survey's positions are shifted in place and in time, through two map window
 * commands. Each one fills a dialog from the document's position array and the last used settings,
 * and writes back to both only when the user accepts. The two commands share the array's position
 * time offset, so a value set in one is the starting value in the other.
 */
#include "positioning/ui/map_gps_commands.h"

#include <wx/utils.h>

#include "gui/command_ids.h"
#include "model/containers/position_array.h"
#include "model/document/run_session.h"
#include "model/grid/line_laybacks.h"
#include "model/ui/map_window.h"
#include "model/ui/survey_document.h"
#include "positioning/ui/diurnal_setup_dlg.h"
#include "positioning/ui/gps_offset_dlg.h"
#include "settings/positioning_settings.h"

namespace tarvex {
namespace {

void OnGpsOffset(IMapWindow& view) {
    CTarvex96Doc* doc = view.GetDocument();
    if (!doc || !doc->m_pPositionArray || !doc->m_pLineArray) return;
    TPositionArray& positions = *doc->m_pPositionArray;
    PositioningSettings& s = AppPositioningSettings();
    // The laybacks can be edited from inside the dialog; Cancel puts the lines back.
    LineArrayCopy kept(*doc->m_pLineArray);
    CGpsOffsetDlg dialog(view.GetFrame(), s);
    // The dialog's flag is the inverse of the stored mode: mode 0 ticks track direction, and mode
    // 1 is the plain time offset.
    dialog.m_bTrackDirection = positions.m_nOffsetMode == 0 ? 1 : 0;
    dialog.m_adOffsets[0] = positions.m_dTimeOffset;
    // The dialog shows the across offset with the opposite sign: a stored 3.0 appears as -3.0. The
    // value is for display and is not read back below.
    dialog.m_adOffsets[1] = -positions.m_dAcrossOffset;
    dialog.m_adOffsets[2] = positions.m_dAlongOffset;
    dialog.m_adOffsets[3] = positions.m_dHeadingThreshold;
    dialog.m_adOffsets[4] = positions.m_dMinHeadingDistance;
    // A block that never had counts shows the last ones used.
    dialog.m_nLookBack =
        positions.m_nLookBack >= 2 ? positions.m_nLookBack : s.g_nLookBackwardPoints;
    // The two counts fall back separately: 5 stored backward and 0 forward shows 5 and the last
    // used forward count.
    dialog.m_nLookForward =
        positions.m_nLookForward >= 2 ? positions.m_nLookForward : s.g_nLookForwardPoints;
    // The array holds this offset in tenths of the dialog's unit: a stored 25 shows as 2.5 and is
    // multiplied by 10 again on OK.
    dialog.m_dClockBias = positions.m_dPositionTimeOffset / 10.0;
    dialog.m_dReferenceX = doc->m_dMeanLongitude;
    dialog.m_dReferenceY = doc->m_dMeanLatitude;
    dialog.m_pDocument = doc;
    // The array is still untouched here, so only the lines need restoring.
    if (dialog.ShowModal() != wxID_OK) {
        kept.Restore();
        return;
    }
    if (!dialog.m_bTrackDirection) {
        // The two modes exclude each other: choosing the time offset clears the along and across
        // offsets, and choosing track direction clears the time offset. The mode is also kept for
        // the current run.
        positions.m_nOffsetMode = ThisRun().gpsOffsetMode = 1;
        positions.m_dTimeOffset = dialog.m_adOffsets[0];
        positions.m_dAlongOffset = positions.m_dAcrossOffset = 0.0;
    } else {
        // The along and across offsets have no fields in the dialog: they stay as they are
        // (reading them back through the dialog's sign convention would flip them each time).
        positions.m_nOffsetMode = ThisRun().gpsOffsetMode = 0;
        positions.m_dTimeOffset = 0.0;
    }
    // The counts go to the settings as well, where they become the fallback for arrays without
    // counts of their own.
    positions.m_nLookBack = s.g_nLookBackwardPoints = dialog.m_nLookBack;
    positions.m_nLookForward = s.g_nLookForwardPoints = dialog.m_nLookForward;
    positions.m_dHeadingThreshold = dialog.m_adOffsets[3];
    positions.m_dMinHeadingDistance = dialog.m_adOffsets[4];
    positions.m_dPositionTimeOffset = dialog.m_dClockBias * 10.0;
    wxBusyCursor wait;
    // The 3-D windows grid the positions with their new offsets.
    doc->RecomputeViews(ViewClass::Reading3D);
}

void OnTimeBias(IMapWindow& view) {
    CTarvex96Doc* doc = view.GetDocument();
    if (!doc || !doc->m_pPositionArray) return;
    PositioningSettings& s = AppPositioningSettings();
    // A working copy of the last choices, in the order bias, unit, UTC flag and zone. The editor
    // may change it freely, as the settings take it back only after acceptance.
    TimeBiasChoice last{s.m_dPositionsLastTimeBias, s.g_iPositionsClockBiasUnit,
                        s.m_bPositionsUseTimeZone, s.g_iPositionsTimeZone};
    // Passed to the editor in the array's own unit, so unlike the GPS offset dialog there is no
    // scaling by 10 here.
    double tenths = doc->m_pPositionArray->m_dPositionTimeOffset;
    if (!EditTimeOffset(view.GetFrame(), CDiurnalSetupDlg::kPositionsTimeOffset, tenths, last))
        return;
    doc->m_pPositionArray->m_dPositionTimeOffset = tenths;
    s.m_dPositionsLastTimeBias = last.bias;
    s.g_iPositionsClockBiasUnit = last.unit;
    s.m_bPositionsUseTimeZone = last.utc;
    s.g_iPositionsTimeZone = last.zone;
    // Comes after the new offset is stored, so the view reacts to the final value.
    view.OnGeometryEdited();
}

}  // namespace

void RegisterMapGpsCommands() {
    RegisterMapWindowCommand(cmd::kGpsOffset,
                             {OnGpsOffset,
                              [](IMapWindow& view) {
                                  // Needs geographic positions, which the time bias command below
                                  // does not ask for.
                                  const CTarvex96Doc* doc = view.GetDocument();
                                  return doc && doc->m_bGeographic && doc->m_bNoSavePrompt;
                              },
                              {MapMenuItem(slot::kGpsCorrections, "&GPS offset", 5)}});
    RegisterMapWindowCommand(cmd::kTimeBias,
                             {OnTimeBias,
                              [](IMapWindow& view) {
                                  const CTarvex96Doc* doc = view.GetDocument();
                                  return doc && doc->m_bNoSavePrompt;
                              },
                              {MapMenuItem(slot::kGpsCorrections, "&Time Bias Setup", 6)}});
}

}  // namespace tarvex
