#include "export/ui/export_services.h"

#include <wx/app.h>

#include "export/station_save/stn_save.h"
#include "export/ui/export_channels_ui.h"
#include "export/ui/export_field_notes_dlg.h"
#include "model/document/doc_services.h"
#include "model/ui/export_progress_dlg.h"

namespace tarvex {
namespace {

int WriteStnFileWithProgress(SurveyDoc& doc, const std::string& path, int saveAs) {
    CExportProgressDlg progress;
    progress.Create(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    const int written = WriteStnFile(doc, path, saveAs, progress);
    progress.Destroy();
    return written;
}

}  // namespace

void InstallExportServices() {
    Services().WriteStnFile = WriteStnFileWithProgress;
    Services().ExportFieldNotes = ExportFieldNotesWithDialog;
    RegisterMapViewExportCommands();
}

}  // namespace tarvex
