/*
 * Turns a choice of download type into one of the process-wide command slots and runs it. The
 * slots are looked up at each call, so one filled later takes effect at once.
 */
#include "instruments/download_commands.h"

namespace tarvex {

DownloadCommandSlots& DownloadCommands() {
    static DownloadCommandSlots slots;
    return slots;
}

// asciiChosen wins over the selection. The static empty function gives an unknown selection
// something to refer to.
const std::function<void()>& CommandOfDownloadChoice(int selection, int asciiChosen) {
    static const std::function<void()> none;
    DownloadCommandSlots& c = DownloadCommands();
    if (asciiChosen) return c.downloadAsciiData;
    switch (selection) {
        case kDownloadT430:
            return c.downloadT430Data;
        case kDownloadT410:
            return c.downloadT410Data;
        case kDownloadRbs:
            return c.importRbsData;
        default:
            return none;
    }
}

bool StartDownloadChoice(int selection, int asciiChosen) {
    const std::function<void()>& command = CommandOfDownloadChoice(selection, asciiChosen);
    if (!command) return false;
    command();
    return true;
}

}  // namespace tarvex
