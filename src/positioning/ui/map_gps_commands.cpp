#include "positioning/ui/map_gps_commands.h"

#include "app/settings.h"
#include "app/ui/command_ids.h"
#include "model/containers/position_array.h"
#include "model/ui/tarvex96_doc.h"
#include "positioning/ui/diurnal_setup_dlg.h"
#include "positioning/ui/gps_offset_dlg.h"
#include "views/map/ui/tarvex96_view.h"

namespace tarvex {
namespace {

CTarvex96Doc* DocumentOf(CTarvex96View& view) { return dynamic_cast<CTarvex96Doc*>(view.GetDocument()); }

void OnGpsOffset(CTarvex96View& view) {
    CTarvex96Doc* doc = DocumentOf(view);
    if (!doc || !doc->m_pPositionArray) return;
    TPositionArray& positions = *doc->m_pPositionArray;
    Settings& s = AppSettings();
    CGpsOffsetDlg dialog(view.GetFrame(), s);
    dialog.m_bTrackDirection = positions.m_nOffsetMode == 0 ? 1 : 0;
    // A block that never had counts shows the last ones used.
    dialog.m_nLookBack = positions.m_nLookBack >= 2 ? positions.m_nLookBack : s.g_nLookBackwardPoints;
    dialog.m_nLookForward = positions.m_nLookForward >= 2 ? positions.m_nLookForward : s.g_nLookForwardPoints;
    dialog.m_dClockBias = positions.m_dTimeOffset / 10.0;
    dialog.m_dReferenceX = doc->m_dMeanLongitude;
    dialog.m_dReferenceY = doc->m_dMeanLatitude;
    dialog.m_pDocument = doc;
    if (dialog.ShowModal() != wxID_OK) return;
    positions.m_nOffsetMode = dialog.m_bTrackDirection ? 0 : 1;
    positions.m_nLookBack = s.g_nLookBackwardPoints = dialog.m_nLookBack;
    positions.m_nLookForward = s.g_nLookForwardPoints = dialog.m_nLookForward;
    positions.m_dTimeOffset = dialog.m_dClockBias * 10.0;
    view.OnGeometryEdited();
}

void OnTimeBias(CTarvex96View& view) {
    CTarvex96Doc* doc = DocumentOf(view);
    if (!doc || !doc->m_pPositionArray) return;
    Settings& s = AppSettings();
    TimeBiasChoice last{s.m_dPositionsLastTimeBias, s.g_iPositionsClockBiasUnit, s.m_bPositionsUseTimeZone,
                        s.g_iPositionsTimeZone};
    double tenths = doc->m_pPositionArray->m_dPositionTimeOffset;
    if (!EditTimeOffset(view.GetFrame(), CDiurnalSetupDlg::kPositionsTimeOffset, tenths, last)) return;
    doc->m_pPositionArray->m_dPositionTimeOffset = tenths;
    s.m_dPositionsLastTimeBias = last.bias;
    s.g_iPositionsClockBiasUnit = last.unit;
    s.m_bPositionsUseTimeZone = last.utc;
    s.g_iPositionsTimeZone = last.zone;
    view.OnGeometryEdited();
}

}  // namespace

void RegisterMapGpsCommands() {
    CTarvex96View::RegisterCommand(cmd::kGpsOffset, {OnGpsOffset, [](CTarvex96View& view) {
        const CTarvex96Doc* doc = DocumentOf(view);
        return doc && doc->m_bGeographic && doc->m_bNoSavePrompt;
    }});
    CTarvex96View::RegisterCommand(cmd::kTimeBias, {OnTimeBias, [](CTarvex96View& view) {
        const CTarvex96Doc* doc = DocumentOf(view);
        return doc && doc->m_bNoSavePrompt;
    }});
}

}  // namespace tarvex
