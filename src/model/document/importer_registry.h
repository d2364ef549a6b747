// The importers of the document loader, one unit per file format, found by the format's key.
// Each format registers its importer as it is installed; the opener names the one the loader
// runs (OpenOptions::importer) and the loader asks the unit for everything that differs
// between formats, so the loader itself names none.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "model/load/document_load.h"

namespace tarvex {

class SurveyDoc;

// Reads the file into the document's arrays, with the options the open asked for, and reports
// what the load needs in the load's report; 1 when the document can open, 0 when it cannot (a
// reader that has something to tell the user has said it).
using ImporterFn = std::function<int(SurveyDoc& doc, const std::string& path, DocumentLoad& load)>;

struct DocumentImporter {
    std::string key{};  // the format's key
    ImporterFn read{};
    // The format's own part of the load around its reader: the traits the document takes from
    // the format, the message when the reader fails. The loader has the file open in
    // m_pOpenFile; a reader that opens the file itself closes it first. Empty: the reader
    // alone.
    std::function<int(SurveyDoc& doc, const std::string& path, DocumentLoad& load,
                      const ImporterFn& read)>
        load{};
    // Asked before the file is opened for the load (the serial channel of a recording).
    std::function<void(SurveyDoc& doc, const std::string& path, DocumentLoad& load)> beforeLoad{};
    // The file is a survey as the program keeps it: no grid set-up after the load, and
    // File > Save may write it back in place.
    std::function<bool(const OpenOptions& options)> opensAsSaved{};
    // The document's mean position is worked out once it has loaded.
    std::function<bool(const SurveyDoc& doc, const OpenOptions& options)> wantsMeanPosition{};

    // Runs `load`, or `read` when the format adds nothing.
    int Load(SurveyDoc& doc, const std::string& path, DocumentLoad& load) const;
};

// Tells the user of the lines of `path` the load has left out (nothing when none) and empties
// its tally, so that they are told once.
void TellRefused(const std::string& path, DocumentLoad& load);

// Adds an importer. The same unit registered again replaces itself; a different importer
// under a key taken, or one without a key, is refused with std::invalid_argument.
void RegisterImporter(DocumentImporter importer);
void RemoveImporter(std::string_view key);
// The importer of a key, or nullptr (empty or unknown key, or one without a reader).
const DocumentImporter* FindImporter(std::string_view key);
// Gives a registered importer another reader, keeping the rest of its unit (the dialog that
// shows a reader's progress, a test's stand-in reader). Returns the reader it had; nothing
// happens when no importer has the key.
ImporterFn ReplaceImporterRead(std::string_view key, ImporterFn read);

}  // namespace tarvex
