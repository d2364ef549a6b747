#include "support/importer_fixture.h"

#include "kvr/kvr_import.h"
#include "model/document/importer_registry.h"
#include "model/document/open_context.h"
#include "support/loader_open.h"

namespace tarvex::test {

ImporterFixture::ImporterFixture(int openType, void (*registerImporter)()) : m_openType(openType) {
    registerImporter();
}

ImporterFixture::~ImporterFixture() { RegisterImporter(m_openType, nullptr); }

std::unique_ptr<SurveyDoc> ImporterFixture::LoadDocument(const std::filesystem::path& path) {
    return OpenThroughLoader(path.string(), m_openType, ui);
}

KvrImporterFixture::KvrImporterFixture() : ImporterFixture(kOpenKvr, RegisterKvrImporter) {}

std::unique_ptr<SurveyDoc> KvrImporterFixture::LoadKvr(const std::filesystem::path& path) {
    DetectKvrFormat(path.string());
    return LoadDocument(path);
}

}  // namespace tarvex::test
