#include "support/ui/file_open_choice.h"

#include <dlfcn.h>

#include <algorithm>
#include <functional>

#include <wx/filedlg.h>
#include <wx/utils.h>

namespace tarvex::test {
namespace {

// wx chooses one file; a selection of several is made in GTK's chooser itself, the way a
// user's Ctrl+A does: every file the chooser shows under its filter.
void SelectEveryShownFile(wxFileDialog& files) {
    using SelectAllFn = void (*)(void*);
    static const auto selectAll =
        reinterpret_cast<SelectAllFn>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_select_all"));
    ASSERT_NE(selectAll, nullptr);
    selectAll(files.GetHandle());
}

// Lets the chooser read its folder until it reports the selection.
std::vector<std::string> WaitForSelection(wxFileDialog& files, std::size_t count) {
    wxArrayString chosen;
    for (int i = 0; i < 500; ++i) {
        files.GetPaths(chosen);
        if (chosen.size() >= count) break;
        wxYield();
        wxMilliSleep(10);
    }
    std::vector<std::string> paths;
    for (const wxString& path : chosen) paths.push_back(path.utf8_string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

int ChooseInFileOpen(ProgramFixture& program, const FileOpenChoice& choice) {
    CancelEveryDialog& dialogs = program.dialogs;
    const int laterAnswer = dialogs.answer;
    dialogs.answer = wxID_NONE;  // let the file dialog show
    int offered = 0;
    bool shown = false;
    // The test's own look at the dialogs that follow the file dialog (the user's answers).
    const std::function<void(wxDialog&)> later = dialogs.inspect;
    dialogs.inspect = [&](wxDialog& dialog) {
        auto* files = dynamic_cast<wxFileDialog*>(&dialog);
        if (!files) {
            if (later) later(dialog);
            return;
        }
        if (shown) return;  // the hook sees the native dialog twice
        shown = true;
        offered = files->GetFilterIndex() + 1;
        files->CallAfter([&dialogs, files, &choice, laterAnswer] {
            dialogs.answer = laterAnswer;
            if (choice.paths.empty()) {
                if (files->IsModal()) files->EndModal(wxID_CANCEL);
                return;
            }
            files->SetPath(wxString::FromUTF8(choice.paths.front()));
            WaitForSelection(*files, 1);
            // The chooser picks the filter of a name's extension itself: the user's choice
            // comes after, and the other files are chosen among those it then shows.
            files->SetFilterIndex(choice.filterIndex - 1);
            if (choice.paths.size() > 1) {
                SelectEveryShownFile(*files);
                std::vector<std::string> wanted = choice.paths;
                std::sort(wanted.begin(), wanted.end());
                EXPECT_EQ(WaitForSelection(*files, wanted.size()), wanted)
                    << "the folder must hold the chosen files and no other the filter shows";
            }
            if (files->IsModal()) files->EndModal(wxID_OK);
        });
    };
    wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
    program.manager.ProcessEvent(open);
    dialogs.inspect = later;
    dialogs.answer = laterAnswer;
    return offered;
}

}  // namespace tarvex::test
