#include "model/ui/program_wait_window.h"

#include <wx/app.h>

#include "model/ui/export_progress_dlg.h"
#include "platform/program_wait.h"

namespace tarvex {

std::unique_ptr<IProgress> MakeProgramWaitWindow() {
    auto window = std::make_unique<CExportProgressDlg>();
    // Without its window the program is still waited for; it just cannot be cancelled.
    window->Create(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    return window;
}

void InstallProgramWaitWindow() { SetProgramWaitWindowMaker(MakeProgramWaitWindow); }

}  // namespace tarvex
