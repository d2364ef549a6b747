// GUI tests answer a modal dialog from inside its own event loop: the action is queued
// before the code that shows the dialog runs, and acts once the dialog is modal.
#pragma once

#include <functional>

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

namespace tarvex::test {

// Acts on the modal dialog of type D once its loop runs; gives up after about five seconds
// so a dialog that never shows fails the test instead of hanging it.
template <typename D>
void WhenShown(std::function<void(D&)> act, int tries = 500) {
    wxTheApp->CallAfter([act, tries] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<D*>(window); dialog && dialog->IsModal()) {
                act(*dialog);
                return;
            }
        wxMilliSleep(10);
        if (tries > 0) WhenShown<D>(act, tries - 1);
    });
}

}  // namespace tarvex::test
