/*
 * Passes each open to one program-wide callable, and gives nullptr while none is set.
 */
#include "model/open/document_templates.h"

namespace tarvex {

TemplateOpenFn& TemplateOpener() {
    static TemplateOpenFn opener;
    return opener;
}

SurveyDoc* OpenWithTemplate(TemplateKind kind, const std::string& path, DocumentLoad& load,
                            bool visible) {
    return TemplateOpener() ? TemplateOpener()(kind, path, load, visible) : nullptr;
}

SurveyDoc* OpenWithTemplate(TemplateKind kind, const std::string& path, const OpenOptions& options,
                            bool visible) {
    // This load lives only for the call, so the importer's report is gone on return.
    DocumentLoad load(options);
    return OpenWithTemplate(kind, path, load, visible);
}

}  // namespace tarvex
