/*
 * Runs a command while a temporary inspect hook answers the dialogs it raises. The hook queues
 * each answer with CallAfter, so it runs from the event loop once the dialog is up. Dialogs before
 * the file dialog get OK; the file dialog's proposals are recorded, then it gets the path or
 * Cancel. The fixture's own hook and answer return before the file dialog closes.
 */
#include "support/ui/file_save_choice.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/utils.h>

namespace tarvex::test {

FileSaveOffer ChooseInFileSave(ProgramFixture& program, const std::string& path,
                               const std::function<void()>& command,
                               const std::function<void(wxDialog&)>& before) {
    CancelEveryDialog& dialogs = program.dialogs;
    const int laterAnswer = dialogs.answer;
    const auto laterInspect = dialogs.inspect;
    dialogs.answer = wxID_NONE;  // let the file dialog show
    FileSaveOffer offer;
    dialogs.inspect = [&](wxDialog& dialog) {
        auto* files = dynamic_cast<wxFileDialog*>(&dialog);
        if (!files && !offer.shown) {
            // `before` is captured by reference, which holds because the command is still running
            // inside this call.
            dialog.CallAfter([&dialog, &before] {
                if (before) before(dialog);
                if (dialog.IsModal()) dialog.EndModal(wxID_OK);
            });
            return;
        }
        if (!files || offer.shown) return;  // the hook sees the native dialog twice
        offer.shown = true;
        offer.title = files->GetTitle().utf8_string();
        offer.folder = files->GetDirectory().utf8_string();
        offer.name = files->GetFilename().utf8_string();
        files->CallAfter([&dialogs, files, path, laterAnswer, laterInspect] {
            // Restored here, not only after the command, so that a dialog raised on saving, such
            // as an overwrite question, meets the usual answer.
            dialogs.answer = laterAnswer;
            dialogs.inspect = laterInspect;
            if (path.empty()) {
                if (files->IsModal()) files->EndModal(wxID_CANCEL);
                return;
            }
            // The wait that follows ends as soon as the chooser reports this path, or after 500
            // rounds of 10 ms.
            files->SetPath(wxString::FromUTF8(path));
            // GTK's chooser takes a new folder in its own time.
            for (int i = 0; i < 500 && files->GetPath().utf8_string() != path; ++i) {
                wxYield();
                wxMilliSleep(10);
            }
            if (files->IsModal()) files->EndModal(wxID_OK);
        });
    };
    command();
    // Needed again for a command that never showed a file dialog; `offer.shown` is then false.
    dialogs.inspect = laterInspect;
    dialogs.answer = laterAnswer;
    return offer;
}

}  // namespace tarvex::test
