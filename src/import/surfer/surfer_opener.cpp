#include "import/surfer/surfer_opener.h"

#include "app/open/document_templates.h"
#include "app/open/openers.h"
#include "app/recent_files.h"
#include "import/surfer/surfer_import_settings.h"
#include "model/document/open_context.h"
#include "model/document/survey_doc.h"

namespace tarvex {
namespace {

SurveyDoc* OpenAs(const std::string& path, int importerMode, TemplateKind kind) {
    TSurferImportSettings& settings = SurferImportSettings();
    settings.iImporterMode = importerMode;
    OpenContext& open = OpenState();
    // Set again for each open: a load of the first document may have used the open type.
    open.g_iOpenType = kOpenColumnFile;
    open.columnImport.loadChoice = settings.iLoadMode;
    open.columnImport.xyAreLonLat = settings.bLonLat != 0;
    open.columnImport.useLines = settings.bUseLines != 0;
    return OpenWithTemplate(kind, path);
}

}  // namespace

OpenResult OpenSurferFile(const std::string& path, const std::string& namePath) {
    SurveyDoc* doc = nullptr;
    switch (SurferImportSettings().iLoadMode) {
        case kSurferPositionsOnly:
            doc = OpenAs(path, kSurferReadPositions, TemplateKind::Map);
            break;
        case kSurferDataOnly:
            doc = OpenAs(path, kSurferReadData, TemplateKind::Airborne);
            break;
        case kSurferBaseStation:
            doc = OpenAs(path, kSurferReadBaseStation, TemplateKind::BaseStation);
            break;
        default:
            OpenAs(path, kSurferReadPositions, TemplateKind::Map);
            doc = OpenAs(path, kSurferReadData, TemplateKind::Airborne);
            break;
    }
    if (doc && !namePath.empty()) {
        RemoveNewestRecentFile();
        doc->SetPathName(namePath);
        AddRecentFile(namePath);
    }
    return OpenResult::FromDocument(doc);
}

void RegisterSurferOpener() { Openers().openSurfer = OpenSurferFile; }

}  // namespace tarvex
