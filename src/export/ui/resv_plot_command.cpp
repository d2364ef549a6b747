#include "export/ui/resv_plot_command.h"

#include <wx/app.h>

#include "export/resistivity/pseudosection.h"
#include "export/resistivity/resv_line_data.h"
#include "export/ui/resv_geometry_dlg.h"
#include "model/ui/map_window.h"
#include "model/ui/survey_document.h"
#include "model/view_state/plot_state.h"
#include "platform/message_box.h"
#include "settings/document_settings.h"

namespace tarvex {

bool StoreResvPlotPoints(SurveyDoc& doc, const std::vector<int>& notes,
                         const std::vector<int>& receivers) {
    if (const std::string refusal = ZeroDipoleRefusal(doc, notes, receivers); !refusal.empty()) {
        ShowMessage(refusal, MsgIcon::Warning);
        return false;
    }
    ResvLineData data;
    if (!GetResvLineData(doc, notes, receivers, 0, 0, data)) {
        ShowMessage("Can not create export data. Operation aborted", MsgIcon::Stop);
        return false;
    }
    // Lines without a reading give no points: there is nothing to grid, and the window
    // would otherwise grid the survey as a plain field.
    if (data.count == 0) {
        ShowMessage(kNoResvPointsText, MsgIcon::Warning);
        return false;
    }
    StoreResvPoints(doc, std::move(data));
    doc.m_pResvLineList.assign(1, static_cast<int>(notes.size()));
    doc.m_pResvLineList.insert(doc.m_pResvLineList.end(), notes.begin(), notes.end());
    doc.m_pResvReceiverList = receivers;
    return true;
}

void OnResvPlot(IMapWindow& view, int kind) {
    CTarvex96Doc* doc = view.GetDocument();
    if (!doc || !HasLineNotes(*doc)) return;
    if (doc->m_bGeographic && !doc->m_bUtmMode) {
        ShowMessage(kind == 0 ? "3D plot for Resivane with GPS can\n be done in UTM mode only\nGo "
                                "to Gps/Utm setup "
                                "and enable it."
                              : "2D contour plot for Resivane with GPS can\n be done in UTM mode "
                                "only.\nGo to Gps/Utm "
                                "setup and enable it.",
                    MsgIcon::Stop);
        return;
    }
    CResvGeomtryDlg dialog(view.GetFrame(), *doc);
    dialog.m_dSampleInterval = doc->m_dSampleInterval;
    dialog.m_bLog10 = doc->m_bResvLog10;
    dialog.m_bHideLog10 = 0;
    // The contour plot's list only marks lines; the surface's also selects them on the map.
    if (kind == 1) dialog.m_bSelectPositions = 0;
    const bool ok = dialog.ShowModal() == wxID_OK;
    doc->RedrawMapViews();
    if (!ok) return;
    // A plot that draws nothing changes nothing: the interval and the log10 choice are kept
    // only with the lines they were chosen for.
    if (dialog.m_choice.count() == 0) {
        ShowMessage("No lines selected for plotting.", MsgIcon::Warning);
        return;
    }
    doc->m_dSampleInterval = dialog.m_dSampleInterval;
    AppDocumentSettings().g_dSampleInterval = dialog.m_dSampleInterval;
    doc->m_bResvLog10 = dialog.m_bLog10;
    if (!StoreResvPlotPoints(*doc, dialog.m_choice.notes, dialog.m_choice.receivers)) return;
    doc->m_iPseudoSection = kResvPlan;
    PlotState().nSurfaceKind = kind;
    doc->OpenReading3DView();
}

void RegisterResvPlotCommand() { SetResistivityPlot(OnResvPlot); }

}  // namespace tarvex
