/*
 * Keeps the run's shared state in one function-local static, built on first use; a reset assigns
 * over it, so references already held stay valid.
 */
#include "model/document/run_session.h"

namespace tarvex {

RunSession& ThisRun() {
    static RunSession session;
    return session;
}

void ResetThisRun() { ThisRun() = RunSession(); }

}  // namespace tarvex
