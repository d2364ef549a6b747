#include "kvr/ui/kvr_commands.h"

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/frame.h>

#include <memory>

#include "gui/command_ids.h"
#include "kvr/kvr_import.h"
#include "kvr/kvr_opener.h"
#include "kvr/ui/kvr_field_reconstruction_dlg.h"
#include "kvr/ui/kvr_merge_line_dlg.h"
#include "kvr/ui/kvr_modify_line_num_dlg.h"
#include "kvr/ui/kvr_split_line_dlg.h"
#include "kvr/ui/kvr_tool_commands.h"
#include "kvr/ui/surfer_to_kvr_dlg.h"
#include "model/ui/export_progress_dlg.h"
#include "model/ui/tarvex96_doc.h"

namespace tarvex {

namespace {

int ShowModally(wxDialog& dialog) { return dialog.ShowModal(); }

CTarvex96Doc* ActiveKvrDocument(wxDocManager& manager) {
    auto* doc = dynamic_cast<CTarvex96Doc*>(manager.GetCurrentDocument());
    return doc && doc->m_bKvrDatabase ? doc : nullptr;
}

}  // namespace

void InstallKvrWindows() {
    SetKvrLoadProgress(MakeLoadProgress);
}

bool RunKvrLineEdit(CTarvex96Doc& doc, wxWindow* parent, bool merge, const KvrDialogRunner& run) {
    const std::string path = doc.GetPathName();
    if (!doc.SaveModified()) return false;
    int answer = wxID_CANCEL;
    if (merge) {
        CKVRMergeLineDlg dialog(parent, path);
        answer = dialog.RefusedAtStart() ? wxID_CANCEL : run(dialog);
    } else {
        CKVRSplitLineDlg dialog(parent, path);
        answer = run(dialog);
    }
    if (answer != wxID_OK) return false;
    // The document no longer matches its file: it goes, and the file opens anew. The user
    // has answered the save question already; closing must not ask it again.
    doc.Modify(false);
    if (wxDocManager* manager = doc.GetDocumentManager()) manager->CloseDocument(&doc, true);
    return OpenKvrFile(path).opened();
}

void RunSurferToKvr(wxWindow* parent, const KvrDialogRunner& run) {
    CSurferToKvrDlg dialog(parent);
    // The result is a KVR database whatever File > Open would take a file for next (a
    // column file opened earlier keeps offering files to its own dialog).
    if (run(dialog) == wxID_OK) OpenKvrFile(dialog.m_strOutputPath);
}

void InstallKvrCommands(wxFrame& frame, wxDocManager& manager, kvr::KvrRunState& run) {
    InstallKvrToolCommands(frame, manager, run);
    wxDocManager* docs = &manager;
    wxFrame* parent = &frame;
    frame.Bind(wxEVT_MENU, [parent](wxCommandEvent&) { RunSurferToKvr(parent, ShowModally); },
               cmd::kSurferToKvr);
    frame.Bind(wxEVT_MENU, [parent, docs](wxCommandEvent&) {
        if (CTarvex96Doc* doc = ActiveKvrDocument(*docs)) {
            CKVRModifyLineNumDlg dialog(parent, *doc);
            dialog.ShowModal();
        }
    }, cmd::kKvrModifyLines);
    for (int id : {cmd::kKvrMergeLines, cmd::kKvrSplitLine}) {
        frame.Bind(wxEVT_MENU, [parent, docs, id](wxCommandEvent&) {
            if (CTarvex96Doc* doc = ActiveKvrDocument(*docs))
                RunKvrLineEdit(*doc, parent, id == cmd::kKvrMergeLines, ShowModally);
        }, id);
    }
    frame.Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, cmd::kSurferToKvr);
    for (int id : {cmd::kKvrModifyLines, cmd::kKvrMergeLines, cmd::kKvrSplitLine})
        frame.Bind(wxEVT_UPDATE_UI, [docs](wxUpdateUIEvent& e) { e.Enable(ActiveKvrDocument(*docs) != nullptr); }, id);
}

}  // namespace tarvex
