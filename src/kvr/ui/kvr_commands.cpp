/*
 * Puts the KVR database commands on the main window and carries out the ones that rewrite or
 * create a database file. Each menu command looks up the active document when it is chosen, and
 * all but the import are enabled only while that document is a KVR database. Merge, split and
 * import work on files through their dialogs, and the resulting file is then opened through
 * OpenKvrFile; modifying line numbers works on the open document instead.
 */
#include "kvr/ui/kvr_commands.h"

#include <memory>

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/frame.h>

#include "gui/command_ids.h"
#include "gui/frame_commands.h"
#include "kvr/kvr_import.h"
#include "kvr/kvr_opener.h"
#include "kvr/ui/kvr_field_reconstruction_dlg.h"
#include "kvr/ui/kvr_merge_line_dlg.h"
#include "kvr/ui/kvr_modify_line_num_dlg.h"
#include "kvr/ui/kvr_split_line_dlg.h"
#include "kvr/ui/kvr_tool_commands.h"
#include "kvr/ui/surfer_to_kvr_dlg.h"
#include "model/ui/export_progress_dlg.h"
#include "model/ui/survey_document.h"

namespace tarvex {

namespace {

// The runner used by the menu commands; the functions below take any other in its place.
int ShowModally(wxDialog& dialog) { return dialog.ShowModal(); }

// Null when no document is active, when it is of another class or when it is not a KVR database.
// It serves both to enable the commands and to find their document.
CTarvex96Doc* ActiveKvrDocument(wxDocManager& manager) {
    auto* doc = dynamic_cast<CTarvex96Doc*>(manager.GetCurrentDocument());
    return doc && doc->m_bKvrDatabase ? doc : nullptr;
}

}  // namespace

void InstallKvrWindows() { SetKvrLoadProgress(MakeLoadProgress); }

bool RunKvrLineEdit(CTarvex96Doc& doc, wxWindow* parent, bool merge, const KvrDialogRunner& run) {
    // Taken before the document is closed, as the path is still needed afterwards to open the file
    // again.
    const std::string path = doc.GetPathName();
    // The dialogs get only the path and so work on the file: unsaved changes must reach it first.
    if (!doc.SaveModified()) return false;
    int answer = wxID_CANCEL;
    if (merge) {
        CKVRMergeLineDlg dialog(parent, path);
        // A merge dialog that refused during construction is not shown and counts as cancelled.
        answer = dialog.RefusedAtStart() ? wxID_CANCEL : run(dialog);
    } else {
        CKVRSplitLineDlg dialog(parent, path);
        answer = run(dialog);
    }
    if (answer != wxID_OK) return false;
    // The document no longer matches its file: it goes, and the file opens anew. The user
    // has answered the save question already; closing must not ask it again.
    doc.Modify(false);
    // A forced close. The document may be destroyed by it, so `doc` must not be used from here on.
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
    // The commands keep these pointers, so the manager and the frame must live as long as the
    // commands can be called.
    wxDocManager* docs = &manager;
    wxFrame* parent = &frame;
    const auto always = [] { return true; };
    const auto kvrActive = [docs] { return ActiveKvrDocument(*docs) != nullptr; };
    RegisterFrameCommand(frame,
                         {cmd::kSurferToKvr,
                          {EveryWindowItem(slot::kKvrImport, "&Import SURFER file to KVR", 0)},
                          [parent] { RunSurferToKvr(parent, ShowModally); },
                          always,
                          {},
                          CommandOwner::MainFrame});
    RegisterFrameCommand(frame,
                         {cmd::kKvrModifyLines,
                          {EveryWindowItem(slot::kKvrLineEdits, "&Modify Lag and Line Number", 0)},
                          [parent, docs] {
                              // Looked up again when the command runs, since the active document
                              // may have changed since the commands were installed.
                              if (CTarvex96Doc* doc = ActiveKvrDocument(*docs)) {
                                  CKVRModifyLineNumDlg dialog(parent, *doc);
                                  dialog.ShowModal();
                              }
                          },
                          kvrActive,
                          {},
                          CommandOwner::MainFrame});
    const std::pair<int, const char*> lineEdits[] = {{cmd::kKvrMergeLines, "M&erge Lines"},
                                                     {cmd::kKvrSplitLine, "S&plit Line"}};
    int order = 1;
    for (const auto& [id, text] : lineEdits) {
        const bool merge = id == cmd::kKvrMergeLines;
        RegisterFrameCommand(frame, {id,
                                     {EveryWindowItem(slot::kKvrLineEdits, text, order++)},
                                     [parent, docs, merge] {
                                         if (CTarvex96Doc* doc = ActiveKvrDocument(*docs))
                                             RunKvrLineEdit(*doc, parent, merge, ShowModally);
                                     },
                                     kvrActive,
                                     {},
                                     CommandOwner::MainFrame});
    }
}

}  // namespace tarvex
