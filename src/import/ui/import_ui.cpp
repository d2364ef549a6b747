/*
 * Connects the import dialogs to the rest of the program, which reaches them through the functions
 * installed by RegisterImportUi. The column file dialog runs in a fixed order: fill it from the
 * stored settings, read the file's column names, show it, and copy the choices back only after OK.
 * An unreadable file therefore ends before anything is shown, and Cancel leaves the settings
 * alone.
 */
#include "import/ui/import_ui.h"

#include <wx/app.h>

#include "import/surfer/surfer_import_settings.h"
#include "import/ui/gssi_profiler_import_dlg.h"
#include "import/ui/prefixed_data_dlg.h"
#include "import/ui/surfer_import_dlg.h"
#include "model/open/open_dispatch_ui.h"
#include "model/ui/export_progress_dlg.h"
#include "platform/import_progress.h"
#include "settings/import_settings.h"

namespace tarvex {
namespace {

wxWindow* TopWindow() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }

}  // namespace

ColumnDialogAnswer RunColumnFileDialog(const std::string& path, const ColumnDialogPreset& preset,
                                       ImportSettings& reading,
                                       const std::function<int(CSurferImportDlg&)>& show) {
    CSurferImportDlg dialog(TopWindow());
    dialog.LoadFrom(SurferImportSettings(), reading);
    // Applied after LoadFrom, so the stored settings cannot overwrite the preset's choices.
    if (preset.iaga) {
        dialog.m_iHowToLoad = preset.howToLoad;
        dialog.m_nPresetEntry = preset.dataEntry;
    }
    if (!dialog.ReadColumnNames(path)) return ColumnDialogAnswer::Unreadable;
    const int answer = show ? show(dialog) : dialog.ShowModal();
    if (answer != wxID_OK) return ColumnDialogAnswer::Cancel;
    dialog.StoreInto(SurferImportSettings(), reading);
    return ColumnDialogAnswer::Ok;
}

void RegisterImportUi() {
    RegisterGssiImportDialog();
    RegisterPrefixedDataUi();
    OpenDialogs().columnFile = [](const std::string& path, const ColumnDialogPreset& preset,
                                  ImportSettings& reading) {
        return RunColumnFileDialog(path, preset, reading);
    };
    SetImportProgressMaker(MakeLoadProgress);
}

}  // namespace tarvex
