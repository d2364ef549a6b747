/*
 * Opens one document per call, the importer key replacing any that the options carried, and
 * prepares the options for a KVR load by looking at the file first.
 */
#include "support/loader_open.h"

#include <cstdio>
#include <utility>

#include "kvr/kvr_detect.h"
#include "kvr/kvr_import.h"

namespace tarvex::test {

std::unique_ptr<SurveyDoc> OpenThroughLoader(const std::string& path, const std::string& importer,
                                             IDocUi& ui, OpenOptions options) {
    options.importer = importer;
    DocumentLoad load(std::move(options));
    auto doc = std::make_unique<SurveyDoc>();
    doc->SetUi(&ui);
    if (!doc->OpenDocument(path, load)) return nullptr;
    return doc;
}

OpenOptions KvrLoadOptions(const std::string& path) {
    OpenOptions options;
    // A file that cannot be opened leaves the format at its default, and no error is raised here.
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        options.format = KvrOpenOptions{kvr::DetectFormat(file)};
        std::fclose(file);
    }
    return options;
}

}  // namespace tarvex::test
