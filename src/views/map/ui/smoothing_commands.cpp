// Gps > Smooth position: the map's side of the smoothing window.
#include <wx/utils.h>

#include "model/grid/grid.h"
#include "model/ui/survey_document.h"
#include "platform/message_box.h"
#include "views/map/position_smoothing.h"
#include "views/map/ui/map_view.h"
#include "views/map/ui/smooth_dlg.h"

namespace tarvex {

void CTarvex96View::OnSmoothPosition() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc || doc->m_bSmoothing || m_pSmoothDialog) return;
    // Without the memory for the smoothing there is no window.
    if (!BeginSmoothing(*doc)) return;
    // Results kept from an earlier window are for the positions as they were then.
    if (doc->m_pSmooth->Computed() && SmoothingIsStale(*doc)) tarvex::LoadSmoothingPoints(*doc);
    CSmoothDlg::Actions actions;
    actions.load = [this] { LoadSmoothingPoints(); };
    actions.apply = [this] { return ApplySmoothing(); };
    actions.end = [this] { EndSmoothing(); };
    m_pSmoothDialog = new CSmoothDlg(GetFrame(), *doc, std::move(actions));
    doc->m_bSmoothing = 1;
    m_pSmoothDialog->Show();
}

void CTarvex96View::LoadSmoothingPoints() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    wxBusyCursor wait;
    tarvex::LoadSmoothingPoints(*doc);
    OnDataChanged();
}

bool CTarvex96View::ApplySmoothing() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return true;
    if (SmoothingIsStale(*doc)) {
        LoadSmoothingPoints();
        ShowMessage(kStaleSmoothingText, MsgIcon::Warning);
        return false;
    }
    wxBusyCursor wait;
    tarvex::ApplySmoothing(*doc);
    if (doc->m_pGrid) doc->m_pGrid->UpdateBounds();
    doc->SetModifiedFlag(true);
    EndSmoothing();
    doc->RecalcMapViews();
    return true;
}

void CTarvex96View::EndSmoothing() {
    if (CTarvex96Doc* doc = GetDocument()) doc->m_bSmoothing = 0;
    CSmoothDlg* dialog = m_pSmoothDialog.get();
    m_pSmoothDialog = nullptr;
    if (dialog) dialog->Detach();
}

}  // namespace tarvex
