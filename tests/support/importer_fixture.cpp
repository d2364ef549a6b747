#include "support/importer_fixture.h"

#include <utility>

#include "kvr/kvr_import.h"
#include "model/document/importer_registry.h"
#include "model/document/open_context.h"
#include "support/loader_open.h"

namespace tarvex::test {

ImporterFixture::ImporterFixture(std::string importer, void (*registerImporter)())
    : m_importer(std::move(importer)) {
    registerImporter();
}

ImporterFixture::~ImporterFixture() { RemoveImporter(m_importer); }

std::unique_ptr<SurveyDoc> ImporterFixture::LoadDocument(const std::filesystem::path& path) {
    return OpenThroughLoader(path.string(), m_importer, ui);
}

KvrImporterFixture::KvrImporterFixture() : ImporterFixture("kvr", RegisterKvrImporter) {}

std::unique_ptr<SurveyDoc> KvrImporterFixture::LoadKvr(const std::filesystem::path& path) {
    DetectKvrFormat(path.string());
    return LoadDocument(path);
}

}  // namespace tarvex::test
