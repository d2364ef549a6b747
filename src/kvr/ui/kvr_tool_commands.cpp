/*
 * Runs an external KVR tool over a database and brings its results back into the open windows.
 * RunKvrToolCommand leads: PrepareKvrToolRun clears selections and has changes saved, the dialogs
 * put the choices into the shared KvrRunState, KvrToolRun starts the program and
 * WaitForKvrToolWindow returns its outcome. After an accepted run, tools that reload go through
 * ReloadKvrDatabase, and the listing is shown if asked for. The order matters: saving must come
 * before the tool reads the file, and Accept before the KvrToolRun goes out of scope.
 */
#include "kvr/ui/kvr_tool_commands.h"

#include <cstdio>
#include <filesystem>

#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include "export/export_file_name.h"
#include "gui/command_ids.h"
#include "gui/frame_commands.h"
#include "kvr/kvr_import.h"
#include "kvr/kvr_opener.h"
#include "kvr/tools/kvr_run_files.h"
#include "kvr/tools/kvr_tool_run.h"
#include "kvr/tools/kvr_tool_runner.h"
#include "kvr/ui/kvr_common_dlg.h"
#include "kvr/ui/kvr_error_dlg.h"
#include "kvr/ui/kvr_file_chooser.h"
#include "kvr/ui/kvr_tool_wait_dlg.h"
#include "model/grid/position_selection.h"
#include "model/ui/map_window.h"
#include "model/ui/survey_document.h"
#include "model/view_state/plot_state.h"
#include "platform/desktop_opener.h"
#include "platform/message_box.h"

namespace tarvex {

using namespace kvr;

namespace {

constexpr const char* kReloadFailed = "ERROR WHILE READING KVR FILE AFTER PROCESSING";

// Collects the documents into a list of its own, leaving out those of other types.
std::vector<CTarvex96Doc*> SurveyDocuments(wxDocManager& manager) {
    std::vector<CTarvex96Doc*> docs;
    for (wxDocument* d : manager.GetDocumentsVector())
        if (auto* doc = dynamic_cast<CTarvex96Doc*>(d)) docs.push_back(doc);
    return docs;
}

// Keeps the document's view order, so front() is the first map among its views.
std::vector<IMapWindow*> MapWindowsOf(CTarvex96Doc& doc) {
    std::vector<IMapWindow*> maps;
    for (wxView* v : doc.GetViewsVector())
        if (auto* map = dynamic_cast<IMapWindow*>(v)) maps.push_back(map);
    return maps;
}

// The profile windows take the reloaded readings.
void RefreshProfiles(CTarvex96Doc& doc) { doc.RecomputeViews(ViewClass::Reading); }

// The tool's values back into the document's database, then its windows drawn anew.
// False when the database could not be read as the document holds it.
bool ReloadDocument(CTarvex96Doc& doc, const std::string& kvrPath, int allLines, int line) {
    std::FILE* file = std::fopen(kvrPath.c_str(), "rb");
    if (!file) {
        ShowMessage(kReloadFailed);
        return false;
    }
    // MakeKvrLoadProgress may give nothing; the importer needs a progress object all the same and
    // then gets the silent one.
    std::unique_ptr<IProgress> shown = MakeKvrLoadProgress();
    SilentProgress silent;
    // The document holds the open file just for the import. The inner block ends the importer
    // before the file is closed, and the pointer is cleared first so that the document never keeps
    // a closed file.
    doc.m_pOpenFile = file;
    int done = 0;
    {
        CImportKVR importer(doc, kvrPath, doc.m_nKvrFormatKind,
                            shown ? *shown : static_cast<IProgress&>(silent));
        done = importer.Reload(allLines, line);
    }
    doc.m_pOpenFile = nullptr;
    std::fclose(file);
    // The views are recalculated only after a successful import; on failure they are not refreshed
    // here.
    if (!done) return false;
    doc.RecalcMapViews();
    RefreshProfiles(doc);
    return true;
}

void ShowProcessedLines(IMapWindow& map, int allLines, int line) {
    if (allLines)
        map.OnPlotGrid();
    else
        map.OpenLineProfile(line);
}

void CopyRunState(KvrRunState& run, const CKVRCommonDlg& dialog, KvrTool tool) {
    const KvrToolParams& p = dialog.Params();
    run.kvrPath = p.kvrPath;
    run.listingPath = p.listingPath;
    run.allLines = p.allLines;
    // For kTulven this holds how many lines were selected, for the other tools the dialog's line
    // value.
    run.line = tool == kTulven ? static_cast<int>(p.selectedLines.size()) : p.line;
    run.fields = p.fields;
    run.viewListing = dialog.ViewListing();
    // Where the pointer file was written: a listing without a folder part means the
    // current folder, so the tool starts there and finds it.
    run.workingFolder = KvrWorkingFolderOf(p.listingPath);
}

// The two plotted fields of the tool become the profile's channels.
void PlotToolFields(const KvrToolInfo& info, const KvrRunState& run) {
    // Fields count from 1 and channels from 0: field 3 switches on channel 2. All channels are
    // switched off first, and a field outside 1 to kKvrFieldCount, such as 0, plots nothing.
    for (int i = 0; i < kKvrFieldCount; ++i) PlotState().SetShown(i, 0);
    for (int variable : {info.plotFirst, info.plotSecond}) {
        const int field = run.fields[variable];
        if (field >= 1 && field <= kKvrFieldCount) PlotState().SetShown(field - 1, 1);
    }
}

}  // namespace

// The viewer is empty until a caller assigns one through the reference, and ViewListing then uses
// the desktop.
KvrListingViewer& KvrListingViewerHook() {
    static KvrListingViewer viewer;
    return viewer;
}

int ViewListing(const std::string& listingPath) {
    const bool shown = KvrListingViewerHook() ? KvrListingViewerHook()(listingPath)
                                              : OpenWithDesktop(listingPath, "").opened;
    if (!shown) ShowMessage("Unable to launch notepad to view listing file");
    return shown ? 1 : 0;
}

// Stops at the first document whose save is refused; the documents before it have already lost
// their selection and been saved where needed.
int PrepareKvrToolRun(wxDocManager& manager) {
    for (CTarvex96Doc* doc : SurveyDocuments(manager)) {
        doc->m_bPositionsSelected = 0;
        if (!MapWindowsOf(*doc).empty() && doc->m_pGrid) ClearPositionSelection(*doc->m_pGrid);
        doc->RedrawMapViews();
        // The tool reads the database from disk: what the user changed must be there first.
        if (doc->m_bKvrDatabase && !doc->SaveModified()) return 0;
    }
    return 1;
}

int ReloadKvrDatabase(wxDocManager& manager, const std::string& kvrPath, int allLines, int line) {
    wxBusyCursor busy;
    IMapWindow* found = nullptr;
    for (CTarvex96Doc* doc : SurveyDocuments(manager)) {
        if (doc->GetPathName().compare(0, kvrPath.size(), kvrPath) != 0) continue;
        const std::vector<IMapWindow*> maps = MapWindowsOf(*doc);
        // A matching document without a map gets its profiles refreshed but does not set found, so
        // the database is still opened below if no other match has a map.
        if (maps.empty()) {
            RefreshProfiles(*doc);
            continue;
        }
        // The first failed reload ends the whole call: later documents are not reloaded and no
        // profile is opened.
        if (!ReloadDocument(*doc, kvrPath, allLines, line)) return 0;
        // Every match is reloaded, but only the first one's map shows the processed lines.
        if (!found) found = maps.front();
    }
    if (!found) {
        const OpenResult opened = OpenKvrFile(kvrPath);
        auto* doc = dynamic_cast<CTarvex96Doc*>(opened.doc);
        if (!doc) return 0;
        found = dynamic_cast<IMapWindow*>(doc->GetFirstView());
        if (!found) return 1;  // no map: a database without positions has no profile to open
    }
    ShowProcessedLines(*found, allLines, line);
    return 1;
}

void RunKvrToolCommand(wxFrame& frame, wxDocManager& manager, KvrRunState& run, KvrTool tool) {
    auto* doc = dynamic_cast<CTarvex96Doc*>(manager.GetCurrentDocument());
    if (!doc) return;
    const std::string docPath = doc->GetPathName();
    if (!PrepareKvrToolRun(manager)) return;
    const KvrToolInfo& info = KvrToolOf(tool);
    std::string parameterPath;
    const KvrFileChoice choice{info.FilterString(), info.extension,
                               MakeExportFileName(-1, docPath, false, info.extension), true, false};
    if (!ChooseKvrFile(&frame, choice, parameterPath)) return;
    // The tool's working folder may differ from the current one, so a relative path could point
    // elsewhere. The error_code overload reports failure without throwing.
    std::error_code ec;
    parameterPath = std::filesystem::absolute(parameterPath, ec).string();

    std::vector<std::string> outputs;
    // Cancel leaves without touching run, since CopyRunState is reached only with RunResult. Any
    // other result builds the dialog afresh from the same starting values.
    for (;;) {
        CKVRCommonDlg dialog(&frame, tool, docPath, doc->m_SpectralModel, parameterPath,
                             run.viewListing);
        const int result = dialog.ShowModal();
        if (result == wxID_CANCEL) return;
        if (result == dialog.RunResult()) {
            CopyRunState(run, dialog, tool);
            outputs = KvrToolOutputsOf(tool, dialog.Params());
            break;
        }
    }

    // The old listing (and coefficients) come back unless the run below is accepted.
    KvrToolRun toolRun(tool, run.workingFolder, outputs);
    if (!toolRun.Start()) return;
    // The tool may take up to the wait's budget: the windows stay alive meanwhile, and the
    // user may stop it.
    const KvrRunOutcome outcome = WaitForKvrToolWindow(&frame, tool, run.workingFolder,
                                                       KvrToolWaitClock(), toolRun.program());
    // A reported result is the user's decision: OK in the error dialog accepts the run, anything
    // else returns before Accept, as do a cancelled and a timed-out run.
    if (outcome == KvrRunOutcome::Reported) {
        CKVRErrorDlg dialog(&frame, run.workingFolder + info.ResultFileName(), run.listingPath,
                            [](const std::string& listing) { ViewListing(listing); });
        if (dialog.ShowModal() != wxID_OK) return;
    } else if (outcome != KvrRunOutcome::Succeeded) {
        return;
    }
    // From here on the new listing stays, which the viewing below relies on.
    toolRun.Accept();
    if (!info.Reloads()) {
        if (run.viewListing) ViewListing(run.listingPath);
        return;
    }
    // The channels are set before the reload because ReloadKvrDatabase ends by opening the plot or
    // profile. The listing is shown only if the reload succeeded.
    PlotToolFields(info, run);
    if (ReloadKvrDatabase(manager, run.kvrPath, run.allLines, run.line) == 1 && run.viewListing)
        ViewListing(run.listingPath);
}

void InstallKvrToolCommands(wxFrame& frame, wxDocManager& manager, KvrRunState& run) {
    // The handlers run long after this function returns, so they capture pointers by value; the
    // frame, the manager and run must outlive the registered commands.
    wxFrame* parent = &frame;
    wxDocManager* docs = &manager;
    KvrRunState* state = &run;
    // Menu positions follow the order of KvrTools(), starting at 0.
    int order = 0;
    for (const KvrToolInfo& info : KvrTools()) {
        const KvrTool tool = info.tool;
        RegisterFrameCommand(
            frame,
            {cmd::Id(info.programId),
             {EveryWindowItem(slot::kKvrLegacyTools, info.menuText, order++)},
             [parent, docs, state, tool] { RunKvrToolCommand(*parent, *docs, *state, tool); },
             // The dialog's defaults come from the active document.
             [docs] { return dynamic_cast<CTarvex96Doc*>(docs->GetCurrentDocument()) != nullptr; },
             {},
             CommandOwner::MainFrame});
    }
}

}  // namespace tarvex
