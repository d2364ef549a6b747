/*
 * Builds the path as text, without touching the disk; only the last extension goes: "a.b.stn"
 * gives "a.b (kind)".
 */
#include "model/document/derived_document_name.h"

#include <filesystem>

namespace tarvex {

std::string DerivedDocumentPath(const std::string& source, const std::string& kind) {
    const std::filesystem::path path(source);
    return (path.parent_path() / (path.stem().string() + " (" + kind + ")")).string();
}

}  // namespace tarvex
