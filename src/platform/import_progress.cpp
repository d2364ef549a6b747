/*
 * Holds one process-wide maker, looked up anew for each import; a null result falls back to
 * SilentProgress, so callers always get an object.
 */
#include "platform/import_progress.h"

namespace tarvex {
namespace {

ImportProgressMaker& Maker() {
    static ImportProgressMaker maker = nullptr;
    return maker;
}

}  // namespace

void SetImportProgressMaker(ImportProgressMaker maker) { Maker() = maker; }

std::unique_ptr<IProgress> MakeImportProgress() {
    if (Maker())
        if (std::unique_ptr<IProgress> progress = Maker()()) return progress;
    return std::make_unique<SilentProgress>();
}

}  // namespace tarvex
