/*
 * Forwards each dialog call to a function in one shared set of slots, read at call time, so a slot
 * filled later still takes effect.
 */
#include "model/open/open_dispatch_ui.h"

namespace tarvex {

OpenDialogSlots& OpenDialogs() {
    static OpenDialogSlots slots;
    return slots;
}

void RegisteredOpenDialogs::HideSplash() {
    if (OpenDialogs().hideSplash) OpenDialogs().hideSplash();
}

bool RegisteredOpenDialogs::PrefixedDataDialog(PrefixedDataRequest& request) {
    return OpenDialogs().prefixedData && OpenDialogs().prefixedData(request);
}

ColumnDialogAnswer RegisteredOpenDialogs::ColumnFileDialog(const std::string& path,
                                                           const ColumnDialogPreset& preset,
                                                           ImportSettings& reading) {
    // Without a dialog the answer is Unreadable, not Cancel, since no user declined anything.
    return OpenDialogs().columnFile ? OpenDialogs().columnFile(path, preset, reading)
                                    : ColumnDialogAnswer::Unreadable;
}

}  // namespace tarvex
