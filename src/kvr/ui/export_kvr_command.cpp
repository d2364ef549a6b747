/*
 * Lets the user export a map document as a KVR database and hooks that export into the map window.
 * The menu command and the save of a KVR document both end in OnExportKvr, which shows the dialog,
 * copies its choices into the grid's export settings and runs the channel export under a progress
 * window.
 */
#include "kvr/ui/export_kvr_command.h"

#include <string>

#include <wx/docview.h>

#include "export/channels/channel_export.h"
#include "export/channels/channel_text.h"
#include "export/export_file_name.h"
#include "gui/command_ids.h"
#include "gui/dialog_helpers.h"
#include "gui/exported_file.h"
#include "kvr/ui/export_kvr_dlg.h"
#include "model/grid/grid.h"
#include "model/ui/doc_view_classes.h"
#include "model/ui/export_progress_dlg.h"
#include "model/ui/map_window.h"
#include "model/ui/survey_document.h"

namespace tarvex {

bool OnExportKvr(SurveyDoc& doc, wxWindow* parent) {
    if (!doc.m_pGrid) return false;
    CExportKVR dialog(parent, doc, MakeExportFileName(kFormatKvr, doc.GetPathName(), 0));
    if (!dialog.Ready() || !ShowModalUntil(dialog, CExportKVR::kExportNow)) return false;
    // The export works on the document the dialog's model hands back, and the settings go to that
    // document's grid. The export call below carries neither list, so both must be stored before
    // it starts.
    SurveyDoc& exporting = dialog.model().document();
    TChannelExportSettings& s = exporting.m_pGrid->m_channelExport;
    s.m_aTakingPart = dialog.model().takingPart();
    s.m_aBaseDocs = dialog.model().bases();
    const std::string path = dialog.model().path();
    return TellExported(path, RunWithProgress(parent, [&](IProgress& progress) {
                            return ExportChannelFiles(exporting, kFormatKvr, 0, path, progress);
                        })) != 0;
}

void InstallKvrExport() {
    RegisterMapWindowCommand(cmd::kExportKvrFile,
                             {[](IMapWindow& view) {
                                  if (CTarvex96Doc* doc = view.GetDocument())
                                      OnExportKvr(*doc, view.GetFrame());
                              },
                              [](IMapWindow& view) {
                                  const CTarvex96Doc* doc = view.GetDocument();
                                  return doc && (doc->m_bNoSavePrompt || doc->m_bKvrDatabase);
                              },
                              {MapMenuItem(slot::kKvrExport, "&Export KVR File")}});
    // The save counts as done only when the export returns true, so cancelling the dialog makes
    // the save fail too.
    HooksOf(ViewClass::Map).saveKvrDatabase = [](wxView* view) {
        auto* doc = dynamic_cast<CTarvex96Doc*>(view->GetDocument());
        return doc && OnExportKvr(*doc, view->GetFrame());
    };
}

}  // namespace tarvex
