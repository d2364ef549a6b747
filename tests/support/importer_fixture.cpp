/*
 * Ties one importer's registration to the life of a test object and opens documents through it.
 * The constructor registers the importer, each load names it by the stored key, and the destructor
 * removes it by that same key. The KVR variant adds a round trip: build the export model, choose
 * its lines, write the file, then load what was written.
 */
#include "support/importer_fixture.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "export/channels/channel_export.h"
#include "export/export_format.h"
#include "instruments/station/import_430_ascii.h"
#include "kvr/export_kvr_model.h"
#include "kvr/kvr_import.h"
#include "model/document/importer_registry.h"
#include "platform/progress.h"
#include "support/loader_open.h"

namespace tarvex::test {

// `importer` has to be the key that registerImporter registers under; the two are not compared
// here.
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
    // Copied before the refusal check, so a test can still read the report when the load gives
    // nullptr.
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

std::unique_ptr<SurveyDoc> KvrImporterFixture::SaveAndReopenKvr(SurveyDoc& doc,
                                                                const std::filesystem::path& out) {
    ExportKvrModel model(doc);
    if (!model.Build()) {
        ADD_FAILURE() << "the export of " << out << " cannot be built: " << messages.last();
        return nullptr;
    }
    // The flags take their count from the built model, one true per line, so this has to follow
    // Build.
    if (!model.ExportNow(out.string(), true, std::vector<bool>(model.lines().size(), true))) {
        ADD_FAILURE() << "the export of " << out << " cannot be chosen: " << messages.last();
        return nullptr;
    }
    SilentProgress progress;
    if (ExportChannelFiles(doc, kFormatKvr, 0, out.string(), progress) != 1) {
        ADD_FAILURE() << out << " cannot be saved: " << messages.last();
        return nullptr;
    }
    // The format is detected from the written file, not taken over from how `doc` was opened.
    auto reopened = LoadKvr(out);
    if (!reopened) ADD_FAILURE() << out << " cannot be opened again: " << messages.last();
    return reopened;
}

}  // namespace tarvex::test
