/*
 * Gives out the one shared set of dialog slots, and runs the chooser that turns a proposed station
 * file path into a confirmed one.
 */
#include "model/ui/doc_dialogs.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include "model/files/save_proposal.h"
#include "platform/message_box.h"

namespace tarvex {

DocDialogs& DocumentDialogs() {
    static DocDialogs dialogs;
    return dialogs;
}

// path is both input and result: the proposal is made from it, and a cancelled dialog or a refused
// replacement leaves it unchanged.
bool ChooseStnSavePath(std::string& path) {
    const SaveProposal proposal = ProposeSaveBeside(path, "stn");
    wxFileDialog dialog(nullptr, "Save As", wxString::FromUTF8(proposal.folder),
                        wxString::FromUTF8(proposal.name), "T-430/431 Ascii Files (*.stn)|*.stn",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) return false;
    wxFileName name(dialog.GetPath());
    // GTK's dialog adds no extension of its own, so its overwrite check saw the bare name.
    if (!name.HasExt()) {
        // A typed "line1" becomes "line1.stn" here, before the test for an existing file.
        name.SetExt("stn");
        if (name.FileExists() &&
            ShowMessage(
                name.GetFullPath().ToStdString() + " already exists.\nDo you want to replace it?",
                MsgIcon::Warning, MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
            return false;
    }
    path = name.GetFullPath().ToStdString();
    return true;
}

}  // namespace tarvex
