// The readings edits of the profile window: user flags, the transformation between the
// first two flags (Edit > Offset), the scaling of one channel, spline smoothing with its
// preview, range despike and the undo of them.
#include <algorithm>

#include <wx/utils.h>

#include "export/user_flags.h"
#include "gui/command_ids.h"
#include "model/ui/survey_document.h"
#include "processing/transforms/channel_shift.h"
#include "views/plots/profile_readings_edits.h"
#include "views/plots/ui/dc_shift_dlg.h"
#include "views/plots/ui/reading_view.h"
#include "views/plots/ui/smooth_base_station_dlg.h"

namespace tarvex {

ViewCommands<CReadingView> CReadingView::EditCommands() {
    using View = CReadingView;
    constexpr WindowKinds kProfile = KindsOf(WindowKind::Profile);
    // Flags mark readings: a spectrum has none.
    const auto readingsShown = [](View& v) { return !v.m_core.m_bSpectrum; };
    const auto withDocument = [](View& v) { return v.GetDocument() != nullptr; };
    return {
        {cmd::kSetFlag, [](View& v) { v.OnSetFlag(); }, readingsShown},
        {cmd::kRemoveAllFlags, [](View& v) { v.OnRemoveAllFlags(); }, readingsShown},
        // The offset works between the first two flags.
        {.id = cmd::kEditOffset,
         .run = [](View& v) { v.OnEditOffset(); },
         .enabled =
             [](View& v) {
                 const CTarvex96Doc* doc = v.GetDocument();
                 return doc && doc->m_aFlagReadings.size() == 2;
             },
         .places = {{slot::kEdit, kProfile, "&Offset", false, false, 20}}},
        {.id = cmd::kScaleChannel,
         .run = [](View& v) { v.OnScaleChannel(); },
         .enabled = withDocument,
         .places = {{slot::kFilterWindow, kProfile, "&Scale selected channel...", false, false,
                     30}}},
        {.id = cmd::kSmoothSpline,
         .run = [](View& v) { v.SmoothReadings(1); },
         .enabled = withDocument,
         .places = {{slot::kFilterWindow, kProfile, "Smooth readings with spline...", false, false,
                     20}}},
    };
}

void CReadingView::ShowUndoneReadings() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    RecomputePreviewAfterUndo(*doc, ProfileEditSetupOf(m_core), SmoothingStateOf(m_core));
    ShowChangedReadings();
}

void CReadingView::OnSetFlag() {
    CTarvex96Doc* doc = GetDocument();
    const int reading = FlagReadingUnderCursor(m_core);
    if (doc && reading >= 0) SetFlag(*doc, reading, 1);
}

void CReadingView::OnRemoveAllFlags() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    RemoveAllFlags(*doc);
    // The maps are redrawn by the removal; the profile windows draw flags too.
    doc->RefreshAllViews();
}

void CReadingView::OnEditOffset() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    m_core.m_nSensorCount = ChannelCountOf(*doc);
    // The dialog applies (and undoes) the transformation itself and refreshes the views.
    ChannelShift shift(doc, m_core.m_aPlotted, m_dShiftOffset, m_dShiftScale);
    CDCShiftDlg dialog(GetCanvas(), shift, ChannelNamesOf(*doc));
    RunPlotDialog(dialog);
    m_dShiftOffset = shift.offset;
    m_dShiftScale = shift.scale;
}

void CReadingView::OnScaleChannel() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    m_core.m_nSensorCount = ChannelCountOf(*doc);
    // The whole stretch between the window's two positions, not a zoomed part of it.
    ScaleChannelBetween(m_core.m_posFirst.m_nReadingIndex, m_core.m_posSecond.m_nReadingIndex);
}

void CReadingView::SmoothReadings(int showDialog) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    m_core.m_nSensorCount = ChannelCountOf(*doc);
    SmoothWith(ProfileEditSetupOf(m_core), SmoothingStateOf(m_core), showDialog != 0);
}

void CReadingView::OnUndo() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    const int kind = doc->m_nUndoKind;
    if (kind == kUndoGeometry) return doc->UndoAndRefresh();  // geometry: the maps follow
    wxBusyCursor wait;
    doc->Undo();
    for (wxView* view : doc->GetViewsVector())
        if (auto* profile = dynamic_cast<CReadingView*>(view)) profile->ShowUndoneReadings();
    if (kind == kUndoReadingsAndGeometry) doc->RecalcMapViews();  // the positions came back too
}

void CReadingView::OnRangeSelected(int x1, int y1, int x2, int y2) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc || m_core.m_bSpectrum) return;
    DespikeBand band;
    if (!ProfileDespikeBand(m_core, x1, y1, x2, y2, band)) return;
    if (!RangeDespike(*doc, band, ProfileEditSetupOf(m_core), m_core.m_aPlotted)) return;
    ResetTool();
    doc->RefreshAllViews();
}

}  // namespace tarvex
