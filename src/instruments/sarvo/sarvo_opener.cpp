#include "instruments/sarvo/sarvo_opener.h"

#include <fstream>
#include <memory>

#include "app/open/document_templates.h"
#include "app/open/openers.h"
#include "import/import_progress.h"
#include "instruments/sarvo/sarvo_log.h"
#include "model/document/importer_registry.h"
#include "model/document/open_context.h"
#include "model/document/survey_doc.h"
#include "platform/message_box.h"

namespace tarvex {
namespace {

int ImportSarvoLog(SurveyDoc& doc, const std::string& path, OpenContext& open) {
    const int kind = open.g_iQuendaFileKind;
    CImportSarvo reader(&doc, path, kind);
    int result = 0;
    {
        const std::unique_ptr<IProgress> progress = MakeImportProgress();
        result = reader.Load(*progress);
    }
    open.report.channelCount = reader.channelCount();
    open.report.sourceName = SarvoShortName(kind);
    open.report.sourceName2 = SarvoLongName(kind);
    return result;
}

}  // namespace

OpenResult OpenSarvoFile(const std::string& path) {
    OpenContext& open = OpenState();
    open.g_iOpenType = kOpenSarvo;
    if (!std::ifstream(path, std::ios::binary)) {
        open.g_iOpenType = kOpenNone;
        ShowMessage("CANNOT OPEN " + path);
        return OpenResult::NothingOpened();
    }
    const int kind = CImportSarvo(path).kind();
    open.g_iQuendaFileKind = kind;
    switch (kind) {
        case kSarvoUnknown:
            // Not a log of the program: the instrument openers had their turn already.
            open.g_iOpenType = kOpenNone;
            return OpenResult::NotMine();
        case kSarvoGps: {
            if (open.g_bGpsDocumentOpen) {
                ShowMessage("ONLY ALLOW ONE GPS FILE TO BE OPEN");
                return OpenResult::NothingOpened();
            }
            SurveyDoc* doc = OpenWithTemplate(TemplateKind::Map, path);
            if (doc) {
                open.g_bGpsDocumentOpen = 1;
                open.g_pGpsDocument = doc;
            }
            return OpenResult::FromDocument(doc);
        }
        case kSarvoData:
            return OpenResult::FromDocument(OpenWithTemplate(TemplateKind::Airborne, path));
    }
    ShowMessage("CANNOT OPEN SARVO LOG FILE - FILE IGNORED");
    return OpenResult::NothingOpened();
}

void RegisterSarvoOpener() {
    Openers().openSarvo = OpenSarvoFile;
    RegisterImporter(kOpenSarvo, ImportSarvoLog);
}

}  // namespace tarvex
