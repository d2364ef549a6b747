/*
 * Creates both shared states on first use; a reset assigns defaults in place, keeping references
 * valid.
 */
#include "model/document/open_context.h"

namespace tarvex {

OpenContext& OpenState() {
    static OpenContext state;
    return state;
}

RunSession& ThisRun() {
    static RunSession session;
    return session;
}

void ResetOpenState() {
    OpenState() = OpenContext();
    ThisRun() = RunSession();
}

}  // namespace tarvex
