#include "model/document/importer_registry.h"

#include <list>

namespace tarvex {
namespace {

// A list: what FindImporter returns stays where it is while others come and go.
std::list<DocumentImporter>& Table() {
    static std::list<DocumentImporter> table;
    return table;
}

DocumentImporter* Entry(std::string_view key) {
    if (key.empty()) return nullptr;
    for (DocumentImporter& importer : Table())
        if (importer.key == key) return &importer;
    return nullptr;
}

}  // namespace

int DocumentImporter::Load(SurveyDoc& doc, const std::string& path, OpenContext& open) const {
    return load ? load(doc, path, open, read) : read(doc, path, open);
}

void RegisterImporter(DocumentImporter importer) {
    if (DocumentImporter* same = Entry(importer.key)) {
        *same = std::move(importer);
        return;
    }
    if (!importer.key.empty()) Table().push_back(std::move(importer));
}

void RemoveImporter(std::string_view key) {
    Table().remove_if([&](const DocumentImporter& importer) { return importer.key == key; });
}

const DocumentImporter* FindImporter(std::string_view key) {
    const DocumentImporter* importer = Entry(key);
    return importer && importer->read ? importer : nullptr;
}

ImporterFn ReplaceImporterRead(std::string_view key, ImporterFn read) {
    DocumentImporter* importer = Entry(key);
    if (!importer) return nullptr;
    ImporterFn old = std::move(importer->read);
    importer->read = std::move(read);
    return old;
}

}  // namespace tarvex
