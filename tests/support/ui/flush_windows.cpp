#include "support/ui/flush_windows.h"

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

namespace tarvex::test {

void DestroyAndFlush(wxWindow* topLevel) {
    if (topLevel) topLevel->Destroy();
    for (int i = 0; i < 100 && !wxTopLevelWindows.empty(); ++i) {
        wxYield();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
}

}  // namespace tarvex::test
