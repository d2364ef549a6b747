/*
 * Takes a resistivity survey from choosing lines to a written column file. ExportResvColumns shows
 * the geometry list, notes the choice in the document, checks it and extracts the points into a
 * local ResvLineData, which WriteColumns saves under the name the user picks. Each step can end
 * the export, so the clean-up of the map selection sits in the destructor of ExportCleanup,
 * created before the list is shown.
 */
#include "export/ui/resv_column_export_ui.h"

#include <wx/utils.h>

#include "export/resistivity/resv_column_file.h"
#include "export/resistivity/resv_line_data.h"
#include "export/ui/resv_geometry_dlg.h"
#include "gui/exported_file.h"
#include "gui/lat_lon_file_dlg.h"
#include "model/containers/field_note_array.h"
#include "model/document/survey_doc.h"
#include "model/files/save_proposal.h"
#include "model/grid/position_selection.h"
#include "model/ui/export_progress_dlg.h"
#include "platform/message_box.h"
#include "settings/document_settings.h"

namespace tarvex {
namespace {

constexpr const char* kFilter =
    "SURFER data files (*.dat)|*.dat| Geosoft XYZ files (*.xyz)|*.xyz| All files (*.*)|*.*||";
constexpr int kGeosoftFilter = 1;  // the second entry

// Undoes the selection the geometry list made. The points live in the export alone, so a
// plot window showing the document's point buffers keeps them.
class ExportCleanup {
public:
    explicit ExportCleanup(SurveyDoc& doc) : m_doc(doc) {}
    // Runs on each return after the object is made. The redraw comes last so that the map views
    // show the cleared selection.
    ~ExportCleanup() {
        if (m_doc.m_pGrid) ClearPositionSelection(*m_doc.m_pGrid);
        m_doc.m_bPositionsSelected = 0;
        m_doc.RedrawMapViews();
    }
    ExportCleanup(const ExportCleanup&) = delete;
    ExportCleanup& operator=(const ExportCleanup&) = delete;

private:
    SurveyDoc& m_doc;
};

void WriteColumns(SurveyDoc& doc, const ResvLineData& data, wxWindow* parent) {
    // One flag picks the dialog template and also guards options.latLon below, so a tick in
    // m_bLatLon counts only where the choice was offered.
    const bool offerLatLon = (doc.m_bGeographic && doc.m_bUtmMode) || doc.m_bProjected;
    // Beside the survey, named after it, as the survey's other exports are.
    const SaveProposal proposal = ProposeExportBeside(doc.GetPathName(), "dat");
    CLatLonFileDlg save(false, "dat", wxString::FromUTF8(proposal.name), wxFD_OVERWRITE_PROMPT,
                        kFilter, parent,
                        offerLatLon ? "IDD_LATLONFILEEXPORT" : "IDD_LATLONFILEDUMMY");
    save.SetTitle("Select surfer output file");
    if (!proposal.folder.empty()) save.SetDirectory(wxString::FromUTF8(proposal.folder));
    if (save.ShowModal() != wxID_OK) return;
    ResvColumnOptions options;
    // The filter index counts from 0 in the order of kFilter, so reordering that string means
    // changing kGeosoftFilter too. The "All files" entry gives the Surfer layout.
    options.geosoft = save.GetFilterIndex() == kGeosoftFilter;
    options.latLon = offerLatLon && save.m_bLatLon;
    const std::string path = save.m_strPathName.utf8_string();
    TellExported(path, RunWithProgress(parent, [&](IProgress& progress) {
                     return WriteResvColumnFile(doc, data, path, options, progress);
                 }));
}

}  // namespace

void ExportResvColumns(SurveyDoc& doc, wxWindow* parent) {
    // Leaves before the clean-up object exists, so a survey without line notes keeps its map
    // selection.
    if (!HasLineNotes(doc)) return;
    ExportCleanup cleanup(doc);
    // Declared outside the block because the dialog, and its m_choice with it, is destroyed at the
    // closing brace.
    GeometryChoice choice;
    {
        CResvGeomtryDlg lines(parent, doc);
        lines.m_dSampleInterval = doc.m_dSampleInterval;
        lines.m_bLog10 = doc.m_bResvLog10;
        if (lines.ShowModal() != wxID_OK) return;
        if (lines.m_choice.count() == 0) {
            ShowMessage("No lines selected export!");
            return;
        }
        doc.m_dSampleInterval = lines.m_dSampleInterval;
        AppDocumentSettings().g_dSampleInterval = lines.m_dSampleInterval;
        choice = lines.m_choice;
    }
    // Noted before the checks, so a refusal or a cancelled save still leaves these as the lines
    // last marked.
    doc.m_aResvExportNotes = choice.notes;
    doc.m_aResvExportReceivers = choice.receivers;
    if (const std::string refusal = ZeroDipoleRefusal(doc, choice.notes, choice.receivers);
        !refusal.empty()) {
        ShowMessage(refusal, MsgIcon::Warning);
        return;
    }
    ResvLineData data;
    {
        // The block ends the busy cursor before the save dialog opens.
        wxBusyCursor wait;
        if (!GetResvLineData(doc, choice.notes, choice.receivers, 0, kResvAllExtras, data)) {
            ShowMessage("Can not create export data. Operation aborted", MsgIcon::Stop,
                        MsgButtons::OkCancel);
            return;
        }
    }
    // Extraction can succeed and still yield no points; this is caught before a file name is asked
    // for.
    if (data.count == 0) {
        ShowMessage("The lines selected have no readings to export.\nNothing was written.",
                    MsgIcon::Warning);
        return;
    }
    WriteColumns(doc, data, parent);
}

}  // namespace tarvex
