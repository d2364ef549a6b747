/*
 * Joins the contour window to the resistivity code in both directions. InstallResvContourProducts
 * registers a builder, which converts a computed pseudosection to the window's grid layout, and an
 * exporter, which writes inversion files. The two share ResvSectionPoints: the builder attaches it
 * to the grid and the exporter takes it back out, so an export uses the lines that built the
 * section even if the document's extracted points have changed since. The dialogs come from a
 * replaceable factory and are wrapped to note the chosen file.
 */
#include "export/ui/resv_contour_products.h"

#include <wx/app.h>

#include "export/resistivity/inversion_export.h"
#include "export/resistivity/pseudosection.h"
#include "export/ui/interpex_export_dlg.h"
#include "export/ui/res2dinv_dlg.h"
#include "export/ui/resv_export_type_dlg.h"
#include "gui/exported_file.h"
#include "model/ui/contour_view_hooks.h"
#include "model/ui/export_progress_dlg.h"
#include "model/ui/survey_document.h"
#include "platform/tool_run.h"
#include "positioning/paths/polyline_path.h"
#include "settings/processing_settings.h"

namespace tarvex {
namespace {

// What the window keeps of a pseudosection for its export: the lines that built it and
// the kind it was drawn as.
struct ResvSectionPoints : PseudosectionPoints {
    std::vector<int> notes, receivers;
    int plotKind = 0;
};

// Each method copies the caller's values into a dialog, shows it and copies them back on OK, so a
// cancelled dialog leaves the caller's struct unchanged.
class WxResvInversionDialogs final : public IResvInversionDialogs {
public:
    explicit WxResvInversionDialogs(wxWindow* parent) : m_parent(parent) {}

    bool ChooseExportType(TResvExportChoice& choice) override {
        CResvExportType dialog(m_parent);
        dialog.m_iFormat = choice.format;
        dialog.m_iOrientation = choice.orientation;
        dialog.m_strPathFile = choice.pathFile;
        if (dialog.ShowModal() != wxID_OK) return false;
        choice.format = dialog.m_iFormat;
        choice.orientation = dialog.m_iOrientation;
        choice.pathFile = dialog.m_strPathFile;
        return true;
    }
    bool EditInterpex(TInterpexParams& params) override {
        CInterpexExportDlg dialog(m_parent);
        // Copied field by field, so whatever the dialog set up for the other parameters stays,
        // including its own file name when the caller proposes none. On OK the whole struct goes
        // back.
        dialog.m_params.date = params.date;
        dialog.m_params.spacing = params.spacing;
        dialog.m_params.azimuth = params.azimuth;
        dialog.m_params.left = params.left;
        if (!params.file.empty()) dialog.m_params.file = params.file;  // beside the survey
        if (dialog.ShowModal() != wxID_OK) return false;
        params = dialog.m_params;
        return true;
    }
    bool EditRes2dinv(TRes2dinvParams& params) override {
        CRes2dinvDlg dialog(m_parent, params);
        if (dialog.ShowModal() != wxID_OK) return false;
        params = dialog.m_params;
        return true;
    }

private:
    wxWindow* m_parent;
};

// The dialogs as they are; the file the user names in them is noted, to tell where the
// export went.
class FileNotingDialogs final : public IResvInversionDialogs {
public:
    // Holds a reference, so the wrapped dialogs must outlive this object; ExportResvInversion
    // declares their owner first for that reason.
    explicit FileNotingDialogs(IResvInversionDialogs& dialogs) : m_dialogs(dialogs) {}
    bool ChooseExportType(TResvExportChoice& choice) override {
        return m_dialogs.ChooseExportType(choice);
    }
    bool EditInterpex(TInterpexParams& params) override {
        // The file is passed by reference and read inside Noted, after the dialog has closed, so
        // it is the name the user settled on whichever argument is evaluated first.
        return Noted(m_dialogs.EditInterpex(params), params.file);
    }
    bool EditRes2dinv(TRes2dinvParams& params) override {
        return Noted(m_dialogs.EditRes2dinv(params), params.file);
    }
    void Report(int written) const { TellExported(m_file, written); }

private:
    // Passes the answer through unchanged. A cancelled dialog leaves m_file as it was, and the
    // last accepted name is the one reported.
    bool Noted(bool chosen, const std::string& file) {
        if (chosen) m_file = file;
        return chosen;
    }
    IResvInversionDialogs& m_dialogs;
    std::string m_file;
};

ResvInversionDialogsFactory& Factory() {
    // A local static is set up on first use, so the factory is ready even if it is asked for while
    // other globals are being initialised.
    static ResvInversionDialogsFactory factory = MakeResvInversionDialogs;
    return factory;
}

}  // namespace

std::unique_ptr<IResvInversionDialogs> MakeResvInversionDialogs(wxWindow* parent) {
    return std::make_unique<WxResvInversionDialogs>(parent);
}

void SetResvInversionDialogsFactory(ResvInversionDialogsFactory factory) {
    // A null factory brings back the real dialogs, which lets a test undo its replacement.
    Factory() = factory ? factory : MakeResvInversionDialogs;
}

bool BuildResvPseudosection(CTarvex96Doc& doc, PseudosectionGrid& out) {
    const int kind = doc.m_iPseudoSection;
    CPolylinePath path;
    // What the path file leaves out is told when the section is built.
    ToolRun run;
    // Other kinds pass the path on empty.
    if (kind == kResvAlongPath)
        path.LoadFile(AppProcessingSettings().m_strPseudoSectionPathFile, run);
    TPseudosectionGrid grid;
    // Nothing has been written to out yet, so a failed build leaves the caller's grid as it was.
    if (!BuildPseudosection(doc, kResvSectionNodes, kResvSectionNodes, &path, grid)) return false;
    out.kind = kind;
    out.nx = grid.nx;
    out.ny = grid.ny;
    out.x = grid.columnX;
    out.y = grid.rowY;
    out.values.assign(grid.value.size(), kPseudosectionBlank);
    out.readings.assign(grid.value.size(), -1);
    out.positions.assign(grid.value.size(), -1);
    for (int i = 0; i < grid.nx; ++i)
        for (int j = 0; j < grid.ny; ++j) {
            // Turns the layout round: the source runs along x first, the window's grid along y
            // first. With 100 by 100 nodes, i = 2 and j = 3 moves from index 2 + 3 * 100 = 302 to
            // 2 * 100 + 3 = 203. The three arrays must use the same index, as the reading and
            // position belong to the value at that node.
            out.values[i * grid.ny + j] = grid.value[i + j * grid.nx];
            out.readings[i * grid.ny + j] = grid.readingIndex[i + j * grid.nx];
            out.positions[i * grid.ny + j] = grid.positionIndex[i + j * grid.nx];
        }
    // Depends on the numeric order of the kinds. For one above kResvAlongY, out.nFactors keeps
    // what the caller had in it.
    if (kind <= kResvAlongY) out.nFactors = grid.table;
    out.log10 = doc.m_bResvLog10 != 0;
    auto points = std::make_shared<ResvSectionPoints>();
    // The lists are moved out because grid is not needed after this; its value arrays have already
    // been copied.
    points->notes = std::move(grid.lineNotes);
    points->receivers = std::move(grid.receivers);
    points->plotKind = grid.kind;
    out.points = std::move(points);
    return true;
}

void ExportResvInversion(CTarvex96Doc& doc, const PseudosectionGrid& grid, wxWindow* parent) {
    // Gives null both for a grid without points and for points of another type; in either case the
    // export ends without a message.
    const auto* points = dynamic_cast<const ResvSectionPoints*>(grid.points.get());
    if (!points || points->notes.empty()) return;
    TResvInversionSource source;
    source.doc = &doc;
    source.notes = points->notes;
    source.receivers = points->receivers;
    source.plotKind = points->plotKind;
    source.csDescriptor = InversionCsDescriptor(doc);
    std::unique_ptr<IResvInversionDialogs> dialogs = Factory()(parent);
    FileNotingDialogs asked(*dialogs);
    // The export is the argument of Report, so it has finished, and the dialogs have noted the
    // file, by the time Report reads the name.
    asked.Report(RunWithProgress(parent, [&](IProgress& progress) {
        return ExportResvInversionFile(source, asked, progress);
    }));
}

void InstallResvContourProducts() {
    SetPseudosectionBuilder(BuildResvPseudosection);
    SetInversionExporter(ExportResvInversion);
}

}  // namespace tarvex
