#include "model/open/program_open.h"

namespace tarvex {

ProgramOpenFn& ProgramOpener() {
    static ProgramOpenFn opener;
    return opener;
}

OpenResult OpenThroughProgram(const std::string& path) {
    return ProgramOpener() ? ProgramOpener()(path) : OpenResult::NothingOpened();
}

}  // namespace tarvex
