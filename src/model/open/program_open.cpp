/*
 * Holds one process-wide open function and forwards requests to it, answering NothingOpened while
 * it is empty.
 */
#include "model/open/program_open.h"

namespace tarvex {

ProgramOpenFn& ProgramOpener() {
    static ProgramOpenFn opener;
    return opener;
}

OpenResult OpenThroughProgram(const OpenRequest& request) {
    return ProgramOpener() ? ProgramOpener()(request) : OpenResult::NothingOpened();
}

}  // namespace tarvex
