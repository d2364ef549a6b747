#include "model/document/importer_registry.h"

#include <array>

namespace tarvex {
namespace {

std::array<ImporterFn, kOpenTypeCount>& Table() {
    static std::array<ImporterFn, kOpenTypeCount> table{};
    return table;
}

bool Known(int openType) { return openType >= 0 && openType < kOpenTypeCount; }

}  // namespace

ImporterFn RegisterImporter(int openType, ImporterFn importer) {
    if (!Known(openType)) return nullptr;
    ImporterFn old = Table()[openType];
    Table()[openType] = importer;
    return old;
}

ImporterFn FindImporter(int openType) { return Known(openType) ? Table()[openType] : nullptr; }

}  // namespace tarvex
