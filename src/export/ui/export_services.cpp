#include "export/ui/export_services.h"

#include "export/station_save/stn_save.h"
#include "export/ui/export_channels_ui.h"
#include "export/ui/export_field_notes_dlg.h"
#include "export/ui/pseudosection_command.h"
#include "export/ui/resv_column_export_ui.h"
#include "export/ui/resv_contour_products.h"
#include "export/ui/resv_geometry_dlg.h"
#include "export/ui/resv_plot_command.h"
#include "export/ui/survey_export_command.h"
#include "gui/command_ids.h"
#include "model/containers/field_note_array.h"
#include "model/document/doc_services.h"
#include "model/ui/export_progress_dlg.h"
#include "model/ui/map_window.h"
#include "model/ui/survey_document.h"

namespace tarvex {
namespace {

int WriteStnFileWithProgress(SurveyDoc& doc, const std::string& path, int saveAs) {
    return RunWithProgress(
        nullptr, [&](IProgress& progress) { return WriteStnFile(doc, path, saveAs, progress); });
}

}  // namespace

void InstallExportServices() {
    Services().WriteStnFile = WriteStnFileWithProgress;
    Services().ExportFieldNotes = ExportFieldNotesWithDialog;
    RegisterMapViewExportCommands();
    // File > Export of survey documents, and the survey export command of its own.
    SetSurveyExportCommand(OnExportSurvey);
    RegisterMapWindowCommand(cmd::kExportSurvey, {[](IMapWindow& view) {
                                                      if (CTarvex96Doc* doc = view.GetDocument())
                                                          OnExportSurvey(*doc, view.GetFrame());
                                                  },
                                                  {}});
    // Resistivity surveys: File > Export writes their line data, and Survey Setup > EM
    // Geometry edits the array geometry of their lines.
    SetResistivityLineExport(ExportResvColumns);
    RegisterMapWindowCommand(cmd::kEmGeometry,
                             {[](IMapWindow& view) {
                                  if (CTarvex96Doc* doc = view.GetDocument())
                                      OnEmGeometry(*doc, view.GetFrame());
                              },
                              [](IMapWindow& view) {
                                  const CTarvex96Doc* doc = view.GetDocument();
                                  return doc && HasLineNotes(*doc);
                              },
                              {MapMenuItem(slot::kSurveySetupGrid, "&EM Geometry", 2)}});
    // Their pseudosections, and the inversion files written from the contour window.
    RegisterPseudosectionCommand();
    // Their contour and surface plots of apparent resistivity.
    RegisterResvPlotCommand();
    InstallResvContourProducts();
}

}  // namespace tarvex
