/*
 * Runs File Open and File New, each as a dialog whose result is handed on to other code. Open
 * passes the chosen paths with the filter in use; New asks for each download whether the program
 * has a command for it, enables those choices and starts the one picked.
 */
#include "app/ui/file_commands.h"

#include <algorithm>
#include <vector>

#include <wx/filedlg.h>

#include "app/open/file_open.h"
#include "instruments/download_commands.h"
#include "instruments/ui/select_download_dlg.h"
#include "settings/shell_settings.h"

namespace tarvex {

void RunFileOpenCommand(wxWindow* parent, const std::function<void(const OpenRequest&)>& open) {
    ShellSettings& s = AppShellSettings();
    wxFileDialog dialog(parent, "Open", wxString::FromUTF8(s.g_strOpenPath), "",
                        wxString::FromUTF8(OpenFilterWildcard()),
                        wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    // The dialog counts filters from 0, the program's helpers from 1: filter 3 is set as 2 here
    // and handed on as 3 below.
    dialog.SetFilterIndex(FilterIndexOfStoredType(s.g_iOpenFilterIndex) - 1);
    if (dialog.ShowModal() != wxID_OK) return;
    wxArrayString chosen;
    dialog.GetPaths(chosen);
    std::vector<std::string> paths;
    for (const wxString& path : chosen) paths.push_back(path.utf8_string());
    OpenChosenFiles(dialog.GetFilterIndex() + 1, paths, open);
}

bool AnyDownloadCommand() {
    // Relies on the choice constants being consecutive from kDownloadT430 to kDownloadRbs.
    for (int choice = kDownloadT430; choice <= kDownloadRbs; ++choice)
        if (CommandOfDownloadChoice(choice, choice == kDownloadAscii)) return true;
    return false;
}

void RunFileNewCommand(wxWindow* parent) {
    CSelectDownloadDlg dialog(parent);
    dialog.m_nSelection = -1;
    for (int choice = kDownloadT430; choice <= kDownloadRbs; ++choice) {
        const bool there =
            static_cast<bool>(CommandOfDownloadChoice(choice, choice == kDownloadAscii));
        dialog.EnableChoice(choice, there);
        // The first choice the program has is preselected.
        if (there && dialog.m_nSelection < 0) dialog.Choose(choice);
    }
    // No choice has a command, so there is nothing to pick and the box is not shown.
    if (dialog.m_nSelection < 0) return;
    if (dialog.ShowModal() != wxID_OK) return;
    StartDownloadChoice(dialog.m_nSelection, dialog.m_bAsciiChosen);
}

}  // namespace tarvex
