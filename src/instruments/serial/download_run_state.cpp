/*
 * Holds one state object, built on first use; resetting assigns a fresh one.
 */
#include "instruments/serial/download_run_state.h"

namespace tarvex {

DownloadRunState& DownloadState() {
    static DownloadRunState state;
    return state;
}

void ResetDownloadState() { DownloadState() = DownloadRunState(); }

}  // namespace tarvex
