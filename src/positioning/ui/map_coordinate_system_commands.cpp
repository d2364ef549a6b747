/*
 * Converts a survey's positions between coordinate systems and edits the origin of its position
 * array, both as map window commands. The active system lives in program-wide globals, so the
 * set-up works by snapshots: one from before the dialog, one from after it, each made current for
 * the conversion step it belongs to. The document's own flags record which state its positions are
 * in, and the globals are set from them at the end.
 */
#include "positioning/ui/map_coordinate_system_commands.h"

#include <cstdio>
#include <string>

#include <wx/utils.h>

#include "gui/command_ids.h"
#include "model/containers/position_array.h"
#include "model/grid/grid.h"
#include "model/ui/map_window.h"
#include "model/ui/survey_document.h"
#include "platform/message_box.h"
#include "positioning/cs_catalog.h"
#include "positioning/document_projection.h"
#include "positioning/ui/utm_offset_dlg.h"
#include "positioning/ui/utm_setup_dlg.h"
#include "settings/cs_info.h"
#include "settings/positioning_settings.h"

namespace tarvex {
namespace {

// The coordinate system with the user's own ellipsoid, which the set-up may change too.
struct CoordinateSystem {
    TCsInfo cs = g_CsSettings;
    TEllipsoid userEllipsoid = g_Ellipsoids[kUserEllipsoid];
    // Writes the system and the user ellipsoid together, because a system restored without its
    // ellipsoid could describe different coordinates.
    void MakeCurrent() const {
        g_CsSettings = cs;
        g_Ellipsoids[kUserEllipsoid] = userEllipsoid;
    }
};

// The set-up's choice for a survey as it is held now: none, UTM, or the PROJ entry in use.
int ChoiceOf(const SurveyDoc& doc, const std::vector<std::string>& entries) {
    if (!doc.m_bProjected) return 0;
    if (doc.m_bUtmMode || !g_CsSettings.m_bUseProj) return 1;
    // Entries follow the two fixed choices, hence the offset of 2: a match on the third entry (i =
    // 2) gives choice 4. The first match wins.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (g_CsSettings.m_strProjDef == "+init=" + CatalogCodeOf(entries[i]))
            return static_cast<int>(i) + 2;
    // Projected through PROJ, but by a definition no entry has: the set-up then shows the UTM
    // choice.
    return 1;
}

// Positions moved to another system: a zoomed view shows the whole survey again and every
// window of the survey follows.
void AfterNewCoordinates(IMapWindow& view, CTarvex96Doc& doc) {
    view.FitIfZoomed();
    if (doc.m_pGrid) doc.m_pGrid->UpdateBounds();
    doc.SetModifiedFlag(true);
    doc.RecalcMapViews();
    doc.RecomputeViews(ViewClass::Reading3D);
}

void OnUtmSetup(IMapWindow& view) {
    CTarvex96Doc* doc = view.GetDocument();
    if (!doc) return;
    std::fprintf(stderr, "CTarvex96View::OnUtmSetup()\n");
    // Taken before the dialog opens, since the dialog can change the globals. It serves both to
    // undo on Cancel and to unproject positions held in the previous system.
    const CoordinateSystem old;
    PositioningSettings& settings = AppPositioningSettings();
    CUTMSetupDlg dialog(view.GetFrame());
    dialog.m_projList = settings.m_aProjections;
    dialog.m_nChoice = ChoiceOf(*doc, dialog.m_projList);
    dialog.m_bProjected = g_bPositionsProjected;
    dialog.m_dMeanLongitude = doc->m_dMeanLongitude;
    dialog.m_dMeanLatitude = doc->m_dMeanLatitude;
    if (dialog.ShowModal() != wxID_OK) {
        old.MakeCurrent();
        return;
    }
    settings.m_aProjections = dialog.m_projList;
    const bool wasProjected = doc->m_bProjected != 0;
    const bool project = dialog.m_bProjected != 0;
    const bool utm = dialog.m_nChoice == 1;
    // The positions are neither projected now nor to be projected, so there is nothing to convert.
    if (!wasProjected && !project) return;

    // Captures what the dialog left in the globals before old.MakeCurrent() below overwrites it.
    const CoordinateSystem chosen;
    wxBusyCursor wait;
    std::string error;
    bool ok = true;
    // A change from one projected system to another goes through unprojected positions, so the
    // previous system must be current for this step.
    if (wasProjected) {
        old.MakeCurrent();
        ok = UnprojectDocument(*doc, error);
        // Cleared at once, so that a projection failing below leaves the document marked as
        // unprojected, which its positions then are.
        if (ok) doc->m_bProjected = doc->m_bUtmMode = 0;
    }
    chosen.MakeCurrent();
    if (ok && project) {
        ok = ProjectDocument(*doc, utm, error);
        if (ok) {
            doc->m_bProjected = 1;
            doc->m_bUtmMode = utm ? 1 : 0;
        }
    }
    // Taken from the document rather than the dialog, so after a failure these report the state
    // reached and not the one asked for.
    g_bPositionsProjected = doc->m_bProjected;
    settings.g_bOffsetUseUtm = doc->m_bUtmMode;
    if (!ok) ShowMessage(error, MsgIcon::Warning);
    AfterNewCoordinates(view, *doc);
}

void OnUtmOffsets(IMapWindow& view) {
    CTarvex96Doc* doc = view.GetDocument();
    if (!doc || !doc->m_pPositionArray) return;
    TPositionArray& positions = *doc->m_pPositionArray;
    CUTMOffset dialog(view.GetFrame());
    dialog.m_dX = positions.m_dOriginX;
    dialog.m_dY = positions.m_dOriginY;
    // Up to here only the dialog's copies have changed, so Cancel needs no undoing.
    if (dialog.ShowModal() == wxID_CANCEL) return;
    positions.m_dOriginX = dialog.m_dX;
    positions.m_dOriginY = dialog.m_dY;
}

}  // namespace

void RegisterMapCoordinateSystemCommands() {
    RegisterMapWindowCommand(
        cmd::kUtmSetup,
        {OnUtmSetup,
         [](IMapWindow& view) {
             const CTarvex96Doc* doc = view.GetDocument();
             return doc && doc->m_bGeographic && !doc->m_bGpsCorrected;
         },
         {MapMenuItem(slot::kGpsCorrections, "&UTM or other coordinate system setup ", 3)}});
    RegisterMapWindowCommand(
        cmd::kUtmOffsets,
        {OnUtmOffsets,
         [](IMapWindow& view) {
             const CTarvex96Doc* doc = view.GetDocument();
             return doc && doc->m_bUtmMode;
         },
         {MapMenuItem(slot::kGpsCorrections, "X and Y &offsets for short UTM...", 4)}});
}

}  // namespace tarvex
