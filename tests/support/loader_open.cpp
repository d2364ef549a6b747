#include "support/loader_open.h"

#include <cstdio>

#include "kvr/kvr_detect.h"
#include "model/document/open_context.h"

namespace tarvex::test {

std::unique_ptr<SurveyDoc> OpenThroughLoader(const std::string& path, const std::string& importer,
                                             IDocUi& ui) {
    OpenState().importer = importer;
    auto doc = std::make_unique<SurveyDoc>();
    doc->SetUi(&ui);
    if (!doc->OpenDocument(path)) return nullptr;
    return doc;
}

void DetectKvrFormat(const std::string& path) {
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        OpenState().g_iKvrFormatKind = kvr::DetectFormat(file);
        std::fclose(file);
    }
}

}  // namespace tarvex::test
