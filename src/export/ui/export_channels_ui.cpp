#include "export/ui/export_channels_ui.h"

#include <wx/app.h>

#include "gui/command_ids.h"
#include "export/channels/channel_export.h"
#include "export/channels/channel_text.h"
#include "export/channels/export_channels_command.h"
#include "export/export_file_name.h"
#include "export/survey_export_prefix.h"
#include "export/ui/airborne_sensor_def.h"
#include "kvr/ui/export_kvr_dlg.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/ui/export_progress_dlg.h"
#include "model/ui/tarvex96_doc.h"
#include "views/map/ui/tarvex96_view.h"

namespace tarvex {
namespace {

SurveyExportCommand& SurveyExport() {
    static SurveyExportCommand command = nullptr;
    return command;
}

template <class Work>
int WithProgress(wxWindow* parent, Work work) {
    CExportProgressDlg progress;
    progress.Create(parent ? parent : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr));
    const int result = work(progress);
    progress.Destroy();
    return result;
}

// Shows the dialog until it ends with its export code (true) or with Cancel (false).
bool ShowUntilExport(wxDialog& dialog, int exportCode) {
    for (;;) {
        const int rc = dialog.ShowModal();
        if (rc == exportCode) return true;
        if (rc == wxID_CANCEL) return false;
    }
}

}  // namespace

void SetSurveyExportCommand(SurveyExportCommand command) { SurveyExport() = command; }

void OnFileExport(SurveyDoc& doc, wxWindow* parent, std::string& lastPath) {
    if (UsesChannelExport(doc))
        OnExportChannels(doc, parent, lastPath);
    else if (SurveyExport())
        SurveyExport()(doc, parent);
}

void OnExportChannels(SurveyDoc& doc, wxWindow* parent, std::string& lastPath) {
    if (!doc.m_pGrid) return;
    TChannelExportSettings& s = doc.m_pGrid->m_channelExport;
    CAirborneSensorDef::Setup setup;
    setup.format = ShownChannelFormat(doc);
    setup.serialMode = doc.m_nSerialExportMode;
    setup.showSerial = !doc.m_strSerialTempFile.empty();
    setup.separate = s.m_bSeparateFiles;
    setup.flaggedOnly = doc.m_bFlaggedOnly;
    const bool timeMerged = !doc.m_bXyzData && !doc.m_bKvrDatabase;
    setup.fileName = !lastPath.empty()
                         ? lastPath
                         : MakeExportFileName(setup.format == kFormatKvr ? kFormatSurfer : setup.format,
                                              doc.GetPathName(), timeMerged ? s.m_bSeparateFiles : 0);
    CAirborneSensorDef dialog(parent, doc, setup);
    if (!dialog.Ready() || !ShowUntilExport(dialog, CAirborneSensorDef::kExportNow)) return;
    SurveyDoc& exporting = dialog.model().document();
    const TChannelExportChoice choice = dialog.choice();
    lastPath = choice.fileName;
    WithProgress(parent, [&](IProgress& progress) { return ExportChannels(exporting, choice, progress); });
}

bool OnExportKvr(SurveyDoc& doc, wxWindow* parent) {
    if (!doc.m_pGrid) return false;
    CExportKVR dialog(parent, doc, MakeExportFileName(kFormatKvr, doc.GetPathName(), 0));
    if (!dialog.Ready() || !ShowUntilExport(dialog, CExportKVR::kExportNow)) return false;
    SurveyDoc& exporting = dialog.model().document();
    TChannelExportSettings& s = exporting.m_pGrid->m_channelExport;
    s.m_aTakingPart = dialog.model().takingPart();
    s.m_aBaseDocs = dialog.model().bases();
    const std::string path = dialog.model().path();
    return WithProgress(parent, [&](IProgress& progress) {
               return ExportChannelFiles(exporting, kFormatKvr, 0, path, progress);
           }) != 0;
}

void RegisterMapViewExportCommands() {
    auto documentOf = [](CTarvex96View& view) { return dynamic_cast<CTarvex96Doc*>(view.GetDocument()); };
    CTarvex96View::Command fileExport;
    fileExport.run = [documentOf](CTarvex96View& view) {
        if (CTarvex96Doc* doc = documentOf(view)) OnFileExport(*doc, view.GetFrame(), view.m_strLastChannelExport);
    };
    CTarvex96View::RegisterCommand(cmd::kFileExport, fileExport);
    CTarvex96View::Command kvrExport;
    kvrExport.run = [documentOf](CTarvex96View& view) {
        if (CTarvex96Doc* doc = documentOf(view)) OnExportKvr(*doc, view.GetFrame());
    };
    kvrExport.enabled = [documentOf](CTarvex96View& view) {
        const CTarvex96Doc* doc = documentOf(view);
        return doc && (doc->m_bNoSavePrompt || doc->m_bKvrDatabase);
    };
    CTarvex96View::RegisterCommand(cmd::kExportKvrFile, kvrExport);
}

}  // namespace tarvex
