/*
 * Fills the document's despikeSetup slot with a function that shows CDespikeDlg modally and
 * returns true only when the user leaves it with OK.
 */
#include "processing/ui/processing_dialogs.h"

#include <wx/app.h>
#include <wx/window.h>

#include "model/ui/doc_dialogs.h"
#include "processing/ui/despike_dlg.h"

namespace tarvex {

void InstallProcessingDialogs() {
    DocumentDialogs().despikeSetup = [](DespikeSetup& setup) {
        wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
        // A window already being destroyed must not become the parent of a new dialog.
        if (parent && parent->IsBeingDeleted()) parent = nullptr;
        CDespikeDlg dialog(parent, setup);
        return dialog.ShowModal() == wxID_OK;
    };
}

}  // namespace tarvex
