/*
 * Handles three corrections of survey lines from the map window: an offset between lines, the
 * layback of the line under the pop-up menu, and the laybacks of the lines together. The offset
 * moves the grid and then reports a geometry edit, whereas the layback commands store their values
 * and mark the document as changed.
 */
#include "views/map/ui/map_setup_commands.h"

#include <string>

#include "gui/command_ids.h"
#include "model/containers/position_array.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "model/ui/line_layback_dlg.h"
#include "model/ui/map_window.h"
#include "model/ui/survey_document.h"
#include "views/map/edit_range_message.h"
#include "views/map/map_offset.h"
#include "views/map/ui/map_offset_dlg.h"

namespace tarvex {
namespace {

// Cancel moves nothing but still ends as an edit does: the map is redrawn and the survey
// counts as changed.
void OnMapOffset(IMapWindow& view) {
    CTarvex96Doc* doc = view.GetDocument();
    if (!doc || !doc->m_pGrid || !doc->m_pPositionArray) return;
    CMapOffsetDlg dialog(view.GetFrame());
    const bool ok = dialog.ShowModal() == wxID_OK;
    const double metres = ok ? dialog.m_dOffset : 0.0;
    // The dialog speaks metres and the grid holds scaled coordinates: 0.5 m at a scale of 100
    // becomes 50.
    const double offset = metres * doc->m_dCoordScale;
    TGrid& grid = *doc->m_pGrid;
    // Tested before anything is stored or moved, so a refused offset leaves the survey as it was.
    if (MapOffsetWouldOverflow(grid, offset)) {
        ShowEditRangeExceeded();
        return;
    }
    if (ok) doc->m_pPositionArray->m_dLineOffset = metres;
    ApplyMapOffset(grid, offset);
    // Must come before OnGeometryEdited, since the map layout is taken from these bounds.
    grid.UpdateBounds();
    view.OnGeometryEdited();
}

// The line of the position the pop-up menu was opened on; -1 when none.
int HitLine(CTarvex96Doc& doc) {
    const TPositionArray& positions = *doc.m_pPositionArray;
    // A non-zero hit kind selects m_nHitPos; otherwise m_nHitPos2 is used. Either may be out of
    // range, which the next line turns into -1.
    const int at = doc.m_nHitKind != 0 ? doc.m_nHitPos : doc.m_nHitPos2;
    if (at < 0 || at > positions.GetLastIndex()) return -1;
    // GetLine gives a line number, while callers need an index into the line array, hence the
    // search.
    const int number = positions.GetLine(at);
    TGrid& grid = *doc.m_pGrid;
    for (int line = grid.GetFirstLine(); line <= grid.GetLastLine(); ++line)
        if (grid.GetLines()->GetLineNumber(line) == number) return line;
    return -1;
}

void OnLineLayback(IMapWindow& view) {
    CTarvex96Doc* doc = view.GetDocument();
    if (!doc || !doc->m_pGrid || !doc->m_pPositionArray) return;
    const int line = HitLine(*doc);
    if (line < 0) return;
    TLineArray& lines = *doc->m_pGrid->GetLines();
    CLineLaybackDlg dialog(view.GetFrame());
    dialog.m_strLine = std::to_string(lines.GetLineNumber(line));
    dialog.m_dLayback = lines.GetLayback(line);
    if (dialog.ShowModal() != wxID_OK) return;
    // Reached only after OK, so Cancel keeps the old layback and leaves the modified flag alone.
    lines.SetLayback(line, dialog.m_dLayback);
    doc->SetModifiedFlag(true);
}

void OnLineLaybacks(IMapWindow& view) {
    CTarvex96Doc* doc = view.GetDocument();
    if (doc && EditLineLaybacks(view.GetFrame(), *doc)) doc->SetModifiedFlag(true);
}

}  // namespace

void RegisterMapSetupCommands() {
    RegisterMapWindowCommand(
        cmd::kMapOffset, {OnMapOffset,
                          [](IMapWindow& view) {
                              const CTarvex96Doc* doc = view.GetDocument();
                              return doc && !doc->m_bGeographic;
                          },
                          {MapMenuItem(slot::kSurveySetupGrid, "&Map Offset Between lines", 1)}});
    RegisterMapWindowCommand(
        cmd::kLineLaybacks,
        {OnLineLaybacks,
         [](IMapWindow& view) {
             const CTarvex96Doc* doc = view.GetDocument();
             return doc && doc->m_bNoSavePrompt;
         },
         {MapMenuItem(slot::kSurveySetupLines, "Individual line laybacks...", 1)}});
    RegisterMapWindowCommand(cmd::kLineLayback, {OnLineLayback, [](IMapWindow& view) {
                                                     // Needs just a document; whether a line was hit is
                                                     // found out when the command runs.
                                                     return view.GetDocument() != nullptr;
                                                 }});
}

}  // namespace tarvex
