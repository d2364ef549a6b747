#include "instruments/ui/rbs_commands.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filedlgcustomize.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include "instruments/download_commands.h"
#include "instruments/rbs/rbs_import.h"
#include "instruments/rbs/rbs_log.h"
#include "instruments/rbs/rbs_opener.h"
#include "instruments/ui/rbs_import_dlg.h"

namespace tarvex {
namespace {

wxWindow* TopWindow() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }

// The two check boxes the import adds to its save dialog.
class RbsSaveBoxes final : public wxFileDialogCustomizeHook {
public:
    RbsSaveBoxes(int openAfter, int removeAfter) : m_openAfter(openAfter), m_removeAfter(removeAfter) {}
    void AddCustomControls(wxFileDialogCustomize& customizer) override {
        m_open = customizer.AddCheckBox("Open RBS file after download");
        m_open->SetValue(m_openAfter != 0);
        m_remove = customizer.AddCheckBox("Remove RBS file from USB drive adter download");
        m_remove->SetValue(m_removeAfter != 0);
    }
    void TransferDataFromCustomControls() override {
        m_openAfter = m_open->GetValue() ? 1 : 0;
        m_removeAfter = m_remove->GetValue() ? 1 : 0;
    }
    int m_openAfter, m_removeAfter;

private:
    wxFileDialogCheckBox* m_open = nullptr;
    wxFileDialogCheckBox* m_remove = nullptr;
};

bool AskRbsSavePath(wxWindow* owner, RbsSaveChoice& choice) {
    wxFileDialog dialog(owner, "Select RBS file to save", wxEmptyString, wxString::FromUTF8(choice.suggestedName),
                        "RBS Log files (*.txt)|*.txt|All Files (*.*)|*.*",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    RbsSaveBoxes boxes(choice.openAfter, choice.removeAfter);
    dialog.SetCustomizeHook(boxes);
    if (dialog.ShowModal() != wxID_OK) return false;
    wxFileName path(dialog.GetPath());
    if (!path.HasExt()) path.SetExt("TXT");
    choice.path = path.GetFullPath().utf8_string();
    choice.openAfter = boxes.m_openAfter;
    choice.removeAfter = boxes.m_removeAfter;
    return true;
}

}  // namespace

void RegisterRbsOpenerWithDialog() {
    RegisterRbsOpener();
    RbsImportDialog() = [](CRbsLog& log, RbsImportChoice& choice) {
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

void InstallRbsImportCommand(wxFrame&, std::function<void(const std::string&)> openFile) {
    RbsSaveDialog() = [](RbsSaveChoice& choice) { return AskRbsSavePath(TopWindow(), choice); };
    DownloadCommands().importRbsData = [openFile] { ImportRbsData(openFile); };
}

}  // namespace tarvex
