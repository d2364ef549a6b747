// Saving a document as a station file, and the question before it closes.
#include <filesystem>

#include "model/document/doc_services.h"
#include "model/document/survey_doc.h"
#include "platform/message_box.h"

namespace tarvex {

int SurveyDoc::WriteStnFile(const std::string& path, int flag) {
    if (!Services().WriteStnFile) {
        ShowMessage("Cannot save " + path + ": station files cannot be written by this build.",
                    MsgIcon::Stop);
        return 0;
    }
    return Services().WriteStnFile(*this, path, flag);
}

int SurveyDoc::Save() {
    if (m_bKvrDatabase) {
        // The database is written in its own format, by the map view's export. Only a
        // written database counts as saved: the edits must survive a cancel, or a close
        // that follows it.
        switch (Ui().SaveKvrThroughMapView()) {
            case KvrSave::Written:
                SetModifiedFlag(false);
                m_bMustSaveAs = 0;
                return 1;
            case KvrSave::NoMapView:
                ShowMessage("The KVR database " + GetPathName() +
                                " was not saved: it is saved from its map view, and none is open.",
                            MsgIcon::Warning);
                return 0;
            case KvrSave::NotWritten:
                break;  // cancelled, or the export has said why it failed
        }
        return 0;
    }
    // An imported file is never overwritten: it is saved under a new name.
    if (m_bMustSaveAs) return SaveAs();
    if (!WriteStnFile(GetPathName(), 0)) return 0;
    SetModifiedFlag(false);
    m_bMustSaveAs = 0;
    return 1;
}

int SurveyDoc::SaveAs() {
    if (m_bKvrDatabase) return Save();
    std::string path = GetPathName();
    if (!Ui().ChooseSaveAsPath(path)) return 0;
    if (!WriteStnFile(path, 0)) return 0;
    SetModifiedFlag(false);
    m_bMustSaveAs = 0;
    SetPathName(path);
    Ui().AddToRecentFiles(path);
    return 1;
}

bool SurveyDoc::SaveModified() {
    // Auxiliary data (GPS tracks, log sets) close without asking, base stations excepted.
    if (m_bNoSavePrompt && GetDocKind() != kDocBaseStation) return true;
    if (!IsModified()) return true;
    // A document named after the file it came from has no file of its own yet: its
    // changes go to a new file either way.
    std::error_code ec;
    const bool original = m_bMustSaveAs && std::filesystem::exists(GetPathName(), ec);
    const std::string text = original ? "The original survey file " + GetPathName() +
                                            " has been edited." +
                                            "\nDo you want to save the changes to a new file ?"
                                      : "Save changes to " + GetPathName() + " ?";
    switch (ShowMessage(text, MsgIcon::Question, MsgButtons::YesNoCancel, MsgAnswer::Cancel)) {
        case MsgAnswer::Yes:
            return Save() != 0;
        case MsgAnswer::No:
            return true;
        default:
            return false;
    }
}

}  // namespace tarvex
