#include "kvr/kvr_opener.h"

#include <cstdio>

#include "model/open/document_templates.h"
#include "model/open/openers.h"
#include "kvr/kvr_detect.h"
#include "model/document/open_context.h"
#include "model/document/survey_doc.h"
#include "platform/message_box.h"

namespace tarvex {

OpenResult OpenKvrFile(const std::string& path) {
    OpenContext& open = OpenState();
    open.g_iOpenType = kOpenKvr;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        open.g_iOpenType = kOpenNone;
        ShowMessage("CANNOT OPEN " + path);
        return OpenResult::NothingOpened();
    }
    const int kind = kvr::DetectFormat(file);
    std::fclose(file);
    if (kind == kvr::kNotKvr) {
        open.g_iOpenType = kOpenNone;
        return OpenResult::NotMine();
    }
    open.g_iKvrFormatKind = kind;
    if (kind == kvr::kNoPosition)
        return OpenResult::FromDocument(OpenWithTemplate(TemplateKind::BaseStation, path));

    SurveyDoc* doc = OpenWithTemplate(TemplateKind::Map, path);
    if (doc && (kind == kvr::kNewGeographic || kind == kvr::kOldGeographic)) {
        doc->m_bGeographic = 1;
        open.g_bGpsDocumentOpen = 1;
        open.g_pGpsDocument = doc;
    }
    return OpenResult::FromDocument(doc);
}

void RegisterKvrOpener() { Openers().openKvr = OpenKvrFile; }

}  // namespace tarvex
