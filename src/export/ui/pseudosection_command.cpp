/*
 * Runs the pseudosection command of the map view. It asks for the orientation, gathers the lines
 * to draw as parallel lists of line-note indexes and receivers, stores their plot points in the
 * document and opens the 3D view on them. The lines come from the dialog if the user inspected
 * them there, else from the map selection, else from the lines marked for export.
 */
#include "export/ui/pseudosection_command.h"

#include "export/resistivity/average_line_direction.h"
#include "export/resistivity/resv_line_data.h"
#include "export/ui/pseudo_orient_dlg.h"
#include "export/ui/resv_plot_command.h"
#include "gui/command_ids.h"
#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/grid/line_array.h"
#include "model/ui/map_window.h"
#include "model/ui/survey_document.h"
#include "model/view_state/plot_state.h"
#include "platform/message_box.h"
#include "settings/processing_settings.h"

namespace tarvex {
namespace {

// The orientation chosen last, offered again by the next pseudosection of the run.
int& LastOrientation() {
    // Lives for the whole run of the program. Returning a reference lets OnPseudosection both read
    // and replace it.
    static int orientation = 0;
    return orientation;
}

bool HasSelectedPosition(const SurveyDoc& doc, int line) {
    TLineArray& lines = *doc.m_pLineArray;
    const TPositionArray& positions = *doc.m_pPositionArray;
    // The last index is inclusive. The test for m >= 0 ends the loop at once when the first index
    // is negative: with -1 for both ends the result is false and no position is looked up.
    for (int m = lines.GetFirstIndex(line); m <= lines.GetLastIndex(line) && m >= 0; ++m)
        if (!positions.IsDeleted(m) && positions.IsSelected(m)) return true;
    return false;
}

}  // namespace

// Takes every line with a selected position once for each receiver, receiver by receiver. If notes
// 0 and 2 qualify and there are two receivers, notes is {0, 2, 0, 2} and receivers is {0, 0, 1,
// 1}.
void SelectedResvLines(const SurveyDoc& doc, std::vector<int>& notes, std::vector<int>& receivers) {
    notes.clear();
    receivers.clear();
    if (!HasLineNotes(doc)) return;
    for (int r = 0; r < doc.ReceiverCount(); ++r)
        for (int k = 0; k <= doc.m_pLineNoteArray->GetLastIndex(); ++k) {
            int line = 0;
            // ResvNoteLine has to come first, as it supplies the line number that the selection
            // test uses.
            if (ResvNoteLine(doc, k, line) && HasSelectedPosition(doc, line)) {
                notes.push_back(k);
                receivers.push_back(r);
            }
        }
}

// Keeps only the stored pairs that still fit the document, and ignores entries beyond the shorter
// list. With notes {0, 3, 5}, receivers {0, 4} and two receivers in the document, note 5 has no
// partner, note 3 is dropped for receiver 4, and note 0 stays if it has a line.
void ExportedResvLines(const SurveyDoc& doc, std::vector<int>& notes, std::vector<int>& receivers) {
    notes.clear();
    receivers.clear();
    const std::vector<int>& marked = doc.m_aResvExportNotes;
    for (std::size_t i = 0; i < marked.size() && i < doc.m_aResvExportReceivers.size(); ++i) {
        int line = 0;
        const int receiver = doc.m_aResvExportReceivers[i];
        if (!ResvNoteLine(doc, marked[i], line) || receiver < 0 || receiver >= doc.ReceiverCount())
            continue;
        notes.push_back(marked[i]);
        receivers.push_back(receiver);
    }
}

// Each early return leaves the plot and the remembered orientation and path file as they were. The
// log scale is the exception: it is stored as soon as the dialog is accepted.
void OnPseudosection(IMapWindow& view) {
    CTarvex96Doc* doc = view.GetDocument();
    if (!doc || !HasLineNotes(*doc)) return;
    if (doc->m_bGeographic && !doc->m_bUtmMode) {
        ShowMessage(
            "Pseudosection plot for Resivane with GPS can\n be done in UTM mode only\nGo to "
            "Gps/Utm setup "
            "and enable it.",
            MsgIcon::Stop);
        return;
    }
    ProcessingSettings& settings = AppProcessingSettings();
    CPseudoOrientDlg dialog(view.GetFrame(), doc);
    dialog.m_iOrientation = LastOrientation();
    dialog.m_bLog10 = doc->m_bResvLog10;
    dialog.m_strPathFile = settings.m_strPseudoSectionPathFile;
    if (dialog.ShowModal() != wxID_OK) return;
    doc->m_bResvLog10 = dialog.m_bLog10;

    std::vector<int> notes, receivers;
    if (dialog.m_bUseAllLines) {
        SelectedResvLines(*doc, notes, receivers);
        // Without a selection on the map, the lines the user marked for File > Export.
        if (notes.empty()) ExportedResvLines(*doc, notes, receivers);
    } else {
        notes = dialog.m_aNotes;
        receivers = dialog.m_aReceivers;
    }
    if (notes.empty()) {
        ShowMessage("No lines selected for pseudo section!", MsgIcon::Warning);
        return;
    }
    // Only a warning: the command goes on with the lines it has gathered.
    if (const std::string missing = LinesWithoutGeometry(*doc); !missing.empty())
        ShowMessage(missing, MsgIcon::Warning);
    // Must succeed before the state below is changed and the view opens, because the view is to
    // show these points.
    if (!StoreResvPlotPoints(*doc, notes, receivers)) return;
    // The document counts orientations from 1, so the dialog's 0 to 3 become 1 to 4; along a path,
    // 3, is stored as 4.
    doc->m_iPseudoSection = dialog.m_iOrientation + 1;
    LastOrientation() = dialog.m_iOrientation;
    settings.m_strPseudoSectionPathFile = dialog.m_strPathFile;
    PlotState().nSurfaceKind = 1;
    doc->OpenReading3DView();
}

void RegisterPseudosectionCommand() {
    // The second function tells whether the command applies. It tests the document before using
    // it, and OnPseudosection repeats both conditions for itself.
    RegisterMapWindowCommand(cmd::kPseudosection, {OnPseudosection, [](IMapWindow& view) {
                                                       return view.GetDocument() &&
                                                              HasLineNotes(*view.GetDocument());
                                                   }});
}

}  // namespace tarvex
