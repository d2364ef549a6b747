#include "model/open/document_templates.h"

namespace tarvex {

TemplateOpenFn& TemplateOpener() {
    static TemplateOpenFn opener;
    return opener;
}

SurveyDoc* OpenWithTemplate(TemplateKind kind, const std::string& path, bool visible) {
    return TemplateOpener() ? TemplateOpener()(kind, path, visible) : nullptr;
}

}  // namespace tarvex
