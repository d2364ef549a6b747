#include "support/ui/file_open_choice.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include <wx/filedlg.h>
#include <wx/utils.h>

namespace tarvex::test {
namespace {

// The paths made absolute and whole, sorted, so that two spellings of a file compare equal.
std::vector<std::string> Normalised(std::vector<std::string> paths) {
    for (std::string& path : paths)
        path = std::filesystem::weakly_canonical(std::filesystem::absolute(path)).string();
    std::sort(paths.begin(), paths.end());
    return paths;
}

// wx chooses one file; a selection of several is made in GTK's chooser itself, the way a
// user's Ctrl+A does: every file the chooser shows under its filter.
void SelectEveryShownFile(wxFileDialog& files) {
    using SelectAllFn = void (*)(void*);
    static const auto selectAll =
        reinterpret_cast<SelectAllFn>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_select_all"));
    ASSERT_NE(selectAll, nullptr);
    selectAll(files.GetHandle());
}

// The chooser's selection, each path made absolute and whole, sorted.
std::vector<std::string> SelectedPaths(const wxFileDialog& files) {
    wxArrayString chosen;
    files.GetPaths(chosen);
    std::vector<std::string> paths;
    for (const wxString& path : chosen) paths.push_back(path.utf8_string());
    return Normalised(paths);
}

// Lets the chooser read its folder until it reports the wanted selection; the selection it
// has then.
std::vector<std::string> WaitForSelection(wxFileDialog& files,
                                          const std::vector<std::string>& wanted) {
    std::vector<std::string> chosen;
    for (int i = 0; i < 500; ++i) {
        chosen = SelectedPaths(files);
        if (chosen == wanted) break;
        wxYield();
        wxMilliSleep(10);
    }
    return chosen;
}

// Selects the one file as a click on it would. GTK's chooser reads the folder it starts in
// (the folder of the last open) on its own: a path set while it still reads is now and then
// dropped, and once it has read the folder it selects the first file there itself. Taking
// any selection as the chosen one opened that first file instead, under load; so the path is
// set again until it is the one selected.
bool SelectOnly(wxFileDialog& files, const std::string& path) {
    const std::vector<std::string> wanted = Normalised({path});
    for (int attempt = 0; attempt < 10; ++attempt) {
        files.SetPath(wxString::FromUTF8(path));
        for (int i = 0; i < 200; ++i) {
            const std::vector<std::string> chosen = SelectedPaths(files);
            if (chosen == wanted) return true;
            if (!chosen.empty()) break;  // the chooser picked a file of its own
            wxYield();
            wxMilliSleep(10);
        }
    }
    return false;
}

}  // namespace

int ChooseInFileOpen(ProgramFixture& program, const FileOpenChoice& choice) {
    CancelEveryDialog& dialogs = program.dialogs;
    const int laterAnswer = dialogs.answer;
    dialogs.answer = wxID_NONE;  // let the file dialog show
    const int chosenLine = FileOpenLine(choice.lineKey);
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
        files->CallAfter([&dialogs, files, &choice, chosenLine, laterAnswer] {
            dialogs.answer = laterAnswer;
            if (choice.paths.empty()) {
                if (files->IsModal()) files->EndModal(wxID_CANCEL);
                return;
            }
            if (!SelectOnly(*files, choice.paths.front())) {
                ADD_FAILURE() << "the file chooser did not select " << choice.paths.front();
                if (files->IsModal()) files->EndModal(wxID_CANCEL);
                return;
            }
            // The chooser picks the filter of a name's extension itself: the user's choice
            // comes after, and the other files are chosen among those it then shows.
            files->SetFilterIndex(chosenLine - 1);
            const std::vector<std::string> wanted = Normalised(choice.paths);
            if (choice.paths.size() > 1) {
                SelectEveryShownFile(*files);
                EXPECT_EQ(WaitForSelection(*files, wanted), wanted)
                    << "the folder must hold the chosen files and no other the filter shows";
            } else {
                EXPECT_EQ(SelectedPaths(*files), wanted) << "the filter must show the file";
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
