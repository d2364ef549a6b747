// Opens a survey file through the document loader, as the program does once the user has
// chosen the file type: shared by the importer tests and the open benchmarks.
#pragma once

#include <memory>
#include <string>

#include "model/document/doc_ui.h"
#include "model/document/survey_doc.h"

namespace tarvex::test {

// The opened document, or nullptr when the loader refused the file. The load is asked
// `options` with the importer of the given key.
std::unique_ptr<SurveyDoc> OpenThroughLoader(const std::string& path, const std::string& importer,
                                             IDocUi& ui, OpenOptions options = {});

// KVR databases are sniffed for their format before they are loaded, as their opener does:
// the options that hand the format kind to the importer.
OpenOptions KvrLoadOptions(const std::string& path);

}  // namespace tarvex::test
