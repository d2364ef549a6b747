/*
 * Tells from a file's contents which kind of KVR database it is, then opens it in the base station
 * or the map template. OpenKvrFile hands the detected kind on in the load options. KvrFormat
 * bundles that opener with the file filter, the cascade entry and the importer's registration.
 */
#include "kvr/kvr_opener.h"

#include <cstdio>

#include "kvr/kvr_detect.h"
#include "kvr/kvr_import.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/open/document_templates.h"
#include "platform/message_box.h"

namespace tarvex {

OpenResult OpenKvrFile(const std::string& path, const OpenOptions& options) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        ShowMessage("CANNOT OPEN " + path);
        return OpenResult::NothingOpened();
    }
    const int kind = kvr::DetectFormat(file);
    std::fclose(file);
    // No message here, unlike the failed open above: the file could be read and is merely of
    // another kind.
    if (kind == kvr::kNotKvr) return OpenResult::NotMine();
    OpenOptions load = options;
    load.importer = "kvr";
    load.format = KvrOpenOptions{kind};
    if (kind == kvr::kNoPosition)
        return OpenResult::FromDocument(OpenWithTemplate(TemplateKind::BaseStation, path, load));

    SurveyDoc* doc = OpenWithTemplate(TemplateKind::Map, path, load);
    // Without a document the run's GPS document stays as it was.
    if (doc && (kind == kvr::kNewGeographic || kind == kvr::kOldGeographic)) {
        doc->m_bGeographic = 1;
        ThisRun().gpsDocumentOpen = true;
        ThisRun().gpsDocument = doc;
    }
    return OpenResult::FromDocument(doc);
}

FileFormat KvrFormat() {
    FileFormat f;
    f.key = "kvr";
    f.name = "KVR";
    f.filters = {{.key = "kvr",
                  .storedType = 10,
                  .listPlace = 1000,
                  .description = "KVR Files (*.kvr)",
                  .patterns = "*.kvr",
                  .direct = true,
                  .failedText = "CANNOT OPEN KVR FILE"}};
    f.cascade = {{900, "KVR", {}, [] { return 10; }}};
    f.open = OpensPath(OpenKvrFile);
    f.install = RegisterKvrImporter;
    return f;
}

}  // namespace tarvex
