/*
 * Keeps a process-wide table of importers, looked up by key, and runs the one found through its
 * own load step or its bare reader. Registration compares callables to tell a repeated install
 * from a clash of keys. Each entry holds two readers: the one in use, which can be swapped, and
 * the one it was registered with, which identifies it. TellRefused is separate from the table and
 * turns a load's tally of left-out lines into warnings.
 */
#include "model/document/importer_registry.h"

#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/same_callable.h"
#include "platform/tool_run.h"

namespace tarvex {
namespace {

struct Registered {
    DocumentImporter importer;
    // The reader it was registered with: ReplaceImporterRead may lend it another one, and
    // the same unit registered again is still the same.
    ImporterFn registeredRead;
};

// A list: what FindImporter returns stays where it is while others come and go.
std::list<Registered>& Table() {
    static std::list<Registered> table;
    return table;
}

Registered* Entry(std::string_view key) {
    if (key.empty()) return nullptr;
    for (Registered& entry : Table())
        if (entry.importer.key == key) return &entry;
    return nullptr;
}

// The same unit registered again, as a format's install does each time it runs.
bool SameImporter(const Registered& entry, const DocumentImporter& b) {
    const DocumentImporter& a = entry.importer;
    // Compares the registered reader, not the one in use, so a unit whose reader has been replaced
    // still counts as the same.
    return SameCallable(entry.registeredRead, b.read) && SameCallable(a.load, b.load) &&
           SameCallable(a.beforeLoad, b.beforeLoad) &&
           SameCallable(a.opensAsSaved, b.opensAsSaved) &&
           SameCallable(a.wantsMeanPosition, b.wantsMeanPosition);
}

}  // namespace

void TellRefused(const std::string& path, DocumentLoad& load) {
    std::vector<std::string> told = FileReports(load.refused, load.flagged, path);
    for (const DocumentLoad::OtherFile& other : load.otherFiles) {
        std::vector<std::string> more = FileReports(other.refused, RefusedLines(), other.name);
        told.insert(told.end(), more.begin(), more.end());
    }
    // The texts are already built, so the tally is emptied before the first message appears; a
    // second call for this load then finds nothing to tell.
    load.refused = RefusedLines();
    load.flagged = RefusedLines();
    load.otherFiles.clear();
    for (const std::string& text : told) ShowMessage(text, MsgIcon::Warning);
}

int DocumentImporter::Load(SurveyDoc& doc, const std::string& path, DocumentLoad& run) const {
    return load ? load(doc, path, run, read) : read(doc, path, run);
}

void RegisterImporter(DocumentImporter importer) {
    if (importer.key.empty()) throw std::invalid_argument("an importer needs its format's key");
    if (Registered* same = Entry(importer.key)) {
        if (!SameImporter(*same, importer))
            throw std::invalid_argument("importer \"" + importer.key +
                                        "\": the key is taken by another importer (remove it "
                                        "first, or lend it another reader with "
                                        "ReplaceImporterRead)");
        // Registering again puts the unit's own reader back, ending any replacement made by
        // ReplaceImporterRead.
        same->registeredRead = importer.read;
        same->importer = std::move(importer);
        return;
    }
    // Copied before the move below, which would otherwise leave importer.read empty by the time
    // the second member is filled.
    ImporterFn read = importer.read;
    Table().push_back({std::move(importer), std::move(read)});
}

void RemoveImporter(std::string_view key) {
    Table().remove_if([&](const Registered& entry) { return entry.importer.key == key; });
}

const DocumentImporter* FindImporter(std::string_view key) {
    const Registered* entry = Entry(key);
    // An entry whose reader was replaced by an empty one stays in the table but is not found until
    // it gets a reader again.
    return entry && entry->importer.read ? &entry->importer : nullptr;
}

ImporterFn ReplaceImporterRead(std::string_view key, ImporterFn read) {
    Registered* entry = Entry(key);
    if (!entry) return nullptr;
    ImporterFn old = std::move(entry->importer.read);
    entry->importer.read = std::move(read);
    return old;
}

}  // namespace tarvex
