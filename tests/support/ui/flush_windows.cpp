/*
 * Pumps events in short sleeps, until no top-level window remains or a time has passed.
 */
#include "support/ui/flush_windows.h"

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

namespace tarvex::test {

void DestroyAndFlush(wxWindow* topLevel) {
    // Destroy only schedules a frame's deletion; the idle processing below completes it. Null just
    // flushes.
    if (topLevel) topLevel->Destroy();
    for (int i = 0; i < 100 && !wxTopLevelWindows.empty(); ++i) {
        wxYield();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
}

void LetTheDisplayCatchUp(int milliseconds) {
    wxStopWatch watch;
    while (watch.Time() < milliseconds) {
        wxYield();
        wxMilliSleep(10);
    }
}

}  // namespace tarvex::test
