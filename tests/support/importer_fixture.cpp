#include "support/importer_fixture.h"

#include <cstdio>

#include "kvr/kvr_detect.h"
#include "kvr/kvr_import.h"
#include "model/document/importer_registry.h"
#include "model/document/open_context.h"

namespace tarvex::test {

ImporterFixture::ImporterFixture(int openType, void (*registerImporter)()) : m_openType(openType) {
    registerImporter();
}

ImporterFixture::~ImporterFixture() { RegisterImporter(m_openType, nullptr); }

std::unique_ptr<SurveyDoc> ImporterFixture::LoadDocument(const std::filesystem::path& path) {
    OpenState().g_iOpenType = m_openType;
    auto doc = std::make_unique<SurveyDoc>();
    doc->SetUi(&ui);
    if (!doc->OpenDocument(path.string())) return nullptr;
    return doc;
}

KvrImporterFixture::KvrImporterFixture() : ImporterFixture(kOpenKvr, RegisterKvrImporter) {}

std::unique_ptr<SurveyDoc> KvrImporterFixture::LoadKvr(const std::filesystem::path& path) {
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        OpenState().g_iKvrFormatKind = kvr::DetectFormat(file);
        std::fclose(file);
    }
    return LoadDocument(path);
}

}  // namespace tarvex::test
