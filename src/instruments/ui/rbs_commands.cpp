/*
 * Connects the RBS import code to its dialogs through callbacks. Both dialog callbacks copy the
 * caller's choice struct into a dialog, run it modally and copy the answers back after OK.
 * InstallRbsImportCommand sets the save dialog together with the import command, so the dialog is
 * in place when the command runs.
 */
#include "instruments/ui/rbs_commands.h"

#include <wx/app.h>
#include <wx/frame.h>

#include "gui/lat_lon_file_dlg.h"
#include "instruments/download_commands.h"
#include "instruments/rbs/rbs_import.h"
#include "instruments/rbs/rbs_log.h"
#include "instruments/rbs/rbs_opener.h"
#include "instruments/ui/rbs_import_dlg.h"

namespace tarvex {
namespace {

wxWindow* TopWindow() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }

bool AskRbsSavePath(wxWindow* owner, RbsSaveChoice& choice) {
    // The position-file dialog's RBS form: "Open RBS file after download" and "Remove RBS
    // file from USB drive adter download".
    CLatLonFileDlg dialog(false, "TXT", wxString::FromUTF8(choice.suggestedName),
                          wxFD_OVERWRITE_PROMPT, "RBS Log files (*.txt)|*.txt|All Files (*.*)|*.*",
                          owner, "IDD_IMPORT_RBS_DLG");
    dialog.SetMessage("Select RBS file to save");
    dialog.m_bLatLon = choice.openAfter;
    dialog.m_bExtraOption = choice.removeAfter;
    // Cancel returns before the copy back, so the caller's path and both options stay as they
    // were.
    if (dialog.ShowModal() != wxID_OK) return false;
    choice.path = dialog.m_strPathName.utf8_string();
    choice.openAfter = dialog.m_bLatLon;
    choice.removeAfter = dialog.m_bExtraOption;
    return true;
}

}  // namespace

void RegisterRbsOpenerWithDialog() {
    RbsImportDialog() = [](CRbsLog& log, RbsImportChoice& choice) {
        // The top window is looked up when the dialog opens, not at registration, so registering
        // does not need a main window yet.
        CRBSImportDlg dialog(TopWindow(), &log);
        dialog.m_nRole = choice.role;
        dialog.m_bAdjustTime = choice.adjustTime;
        dialog.m_nTimeZone = choice.zoneIndex;
        dialog.m_bCorrectErrors = choice.correctErrors;
        if (dialog.ShowModal() != wxID_OK) return false;
        choice.role = dialog.m_nRole;
        choice.adjustTime = dialog.m_bAdjustTime;
        choice.zoneIndex = dialog.m_nTimeZone;
        choice.correctErrors = dialog.m_bCorrectErrors;
        return true;
    };
}

void InstallRbsImportCommand(wxFrame&, std::function<void(const OpenRequest&)> openFile) {
    RbsSaveDialog() = [](RbsSaveChoice& choice) { return AskRbsSavePath(TopWindow(), choice); };
    // openFile is captured by value because the command runs after this function and its parameter
    // are gone.
    DownloadCommands().importRbsData = [openFile] { ImportRbsData(openFile); };
}

}  // namespace tarvex
