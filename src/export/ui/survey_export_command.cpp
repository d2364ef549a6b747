#include "export/ui/survey_export_command.h"

#include "export/column_export/column_export.h"
#include "export/export_file_name.h"
#include "export/export_format.h"
#include "export/ui/sensor_definition_dlg.h"
#include "gui/exported_file.h"
#include "model/containers/field_note_array.h"
#include "model/document/survey_doc.h"
#include "model/files/save_proposal.h"
#include "model/grid/export_settings.h"
#include "model/grid/grid.h"
#include "model/ui/export_progress_dlg.h"
#include "platform/message_box.h"

namespace tarvex {
namespace {

ResistivityLineExport g_resistivityLineExport = nullptr;

}  // namespace

void SetResistivityLineExport(ResistivityLineExport exporter) {
    g_resistivityLineExport = exporter;
}

void OnExportSurvey(SurveyDoc& doc, wxWindow* parent) {
    if (!doc.m_pGrid) return;
    if (HasLineNotes(doc)) {
        if (g_resistivityLineExport)
            g_resistivityLineExport(doc, parent);
        else
            ShowMessage("The line data export of resistivity surveys is not available.",
                        MsgIcon::Information);
        return;
    }
    TExportSettings& settings = doc.m_pGrid->m_export;
    // Two sensors on two lines need a plane to offset the lines in; degrees are none.
    if (doc.m_bGeographic && settings.m_nSensorType == 8) settings.m_nSensorType = 0;

    SensorDefinitionSetup setup;
    // A format the column export does not write (a channel export's text, say) is offered
    // as Surfer, the first of the dialog's choices, with Surfer's file name.
    setup.settings = settings;
    setup.settings.m_nFileFormat = ColumnFormatOf(settings.m_nFileFormat);
    setup.fileName = NumberedPastSurvey(
        MakeExportFileName(setup.settings.m_nFileFormat, doc.GetPathName()), doc.GetPathName());
    setup.serialExportMode = doc.m_nSerialExportMode;
    setup.showSerialData = !doc.m_strSerialTempFile.empty();
    {
        CSensorDefinition dialog(parent, doc, setup);
        int code = 0;
        do {
            code = dialog.ShowModal();
            if (code == wxID_CANCEL) return;
        } while (code != CSensorDefinition::kIdExportNow);
        setup = dialog.Result();
    }
    settings = setup.settings;
    StoreProgramExportSettings(setup.settings);
    doc.m_nSerialExportMode = setup.serialExportMode;

    TellExported(setup.fileName, RunWithProgress(parent, [&](IProgress& progress) {
                     return ExportColumnFile(doc, setup.fileName, setup.settings.m_nFileFormat,
                                             progress);
                 }));
}

}  // namespace tarvex
