#include "support/importer_fixture.h"

#include <utility>

#include "instruments/station/import_430_ascii.h"
#include "kvr/kvr_import.h"
#include "model/document/importer_registry.h"
#include "support/loader_open.h"

namespace tarvex::test {

ImporterFixture::ImporterFixture(std::string importer, void (*registerImporter)())
    : m_importer(std::move(importer)) {
    registerImporter();
}

ImporterFixture::~ImporterFixture() { RemoveImporter(m_importer); }

std::unique_ptr<SurveyDoc> ImporterFixture::LoadDocument(const std::filesystem::path& path,
                                                         OpenOptions options) {
    options.importer = m_importer;
    DocumentLoad load(std::move(options));
    auto doc = std::make_unique<SurveyDoc>();
    doc->SetUi(&ui);
    const bool opened = doc->OpenDocument(path.string(), load);
    lastReport = load.report;
    if (!opened) return nullptr;
    return doc;
}

OpenOptions StationLoad(int surveyValue) {
    OpenOptions options;
    options.format = T430OpenOptions{surveyValue};
    return options;
}

KvrImporterFixture::KvrImporterFixture() : ImporterFixture("kvr", RegisterKvrImporter) {}

std::unique_ptr<SurveyDoc> KvrImporterFixture::LoadKvr(const std::filesystem::path& path) {
    return LoadDocument(path, KvrLoadOptions(path.string()));
}

}  // namespace tarvex::test
