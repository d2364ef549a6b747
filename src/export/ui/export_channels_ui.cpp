/*
 * Connects the Export menu command to the channel export dialog and runs the export the user
 * confirms. OnFileExport sends a document either to the channel dialog or to the command set
 * through SetSurveyExportCommand. On the channel path the document's settings fill the dialog, and
 * its choice then drives ExportChannels with progress shown.
 */
#include "export/ui/export_channels_ui.h"

#include "export/channels/channel_export.h"
#include "export/channels/channel_text.h"
#include "export/channels/export_channels_command.h"
#include "export/export_file_name.h"
#include "export/survey_export_prefix.h"
#include "export/ui/airborne_sensor_def.h"
#include "gui/command_ids.h"
#include "gui/dialog_helpers.h"
#include "gui/exported_file.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/ui/export_progress_dlg.h"
#include "model/ui/map_window.h"
#include "model/ui/survey_document.h"

namespace tarvex {
namespace {

// A function-local static exists from the first call, so a command can be set even during static
// initialisation of another file.
SurveyExportCommand& SurveyExport() {
    static SurveyExportCommand command = nullptr;
    return command;
}

}  // namespace

void SetSurveyExportCommand(SurveyExportCommand command) { SurveyExport() = command; }

void OnFileExport(SurveyDoc& doc, wxWindow* parent, std::string& lastPath) {
    // With no command set, a document that does not use channel export is left alone and nothing
    // is reported.
    if (UsesChannelExport(doc))
        OnExportChannels(doc, parent, lastPath);
    else if (SurveyExport())
        SurveyExport()(doc, parent);
}

void OnExportChannels(SurveyDoc& doc, wxWindow* parent, std::string& lastPath) {
    if (!doc.m_pGrid) return;
    TChannelExportSettings& s = doc.m_pGrid->m_channelExport;
    CAirborneSensorDef::Setup setup;
    const ChannelFormatChoice shown = ShownChannelFormat(doc);
    setup.format = shown.format;
    setup.coordinatePairs = shown.coordinatePairs;
    setup.serialMode = doc.m_nSerialExportMode;
    setup.showSerial = !doc.m_strSerialTempFile.empty();
    setup.separate = s.m_bSeparateFiles;
    setup.flaggedOnly = doc.m_bFlaggedOnly;
    const bool timeMerged = !doc.m_bXyzData && !doc.m_bKvrDatabase;
    setup.fileName = !lastPath.empty() ? lastPath
                                       : MakeExportFileName(setup.format, doc.GetPathName(),
                                                            timeMerged ? s.m_bSeparateFiles : 0);
    CAirborneSensorDef dialog(parent, doc, setup);
    // Ready() is tested first so a refused set is never shown; cancelling returns here with
    // lastPath unchanged.
    if (!dialog.Ready() || !ShowModalUntil(dialog, CAirborneSensorDef::kExportNow)) return;
    SurveyDoc& exporting = dialog.model().document();
    const TChannelExportChoice choice = dialog.choice();
    // Stored before the export runs, so the name is offered again even after a failed or cancelled
    // export.
    lastPath = choice.fileName;
    // Separate files are named after their surveys, not after the dialog's file name.
    TellExported(choice.separate ? std::string() : choice.fileName,
                 RunWithProgress(parent, [&](IProgress& progress) {
                     return ExportChannels(exporting, choice, progress);
                 }));
}

void RegisterMapViewExportCommands() {
    // LastChannelExport() is handed on by reference, so OnExportChannels writes the name back into
    // the string the view supplied.
    RegisterMapWindowCommand(cmd::kFileExport, {[](IMapWindow& view) {
                                                    if (CTarvex96Doc* doc = view.GetDocument())
                                                        OnFileExport(*doc, view.GetFrame(),
                                                                     view.LastChannelExport());
                                                },
                                                {},
                                                {MapMenuItem(slot::kFileExport, "&Export")}});
}

}  // namespace tarvex
