/*
 * Routes the shared template opener into documents this object owns, and clears it on destruction
 * because the lambda captures `this`.
 */
#include "support/template_documents.h"

namespace tarvex::test {

TemplateDocuments::TemplateDocuments() {
    TemplateOpener() = [this](TemplateKind kind, const std::string& path, DocumentLoad& load,
                              bool) -> SurveyDoc* {
        auto doc = std::make_unique<SurveyDoc>();
        doc->SetUi(&ui);
        // A failed load drops the document before either list grows, so `docs` and `kinds` keep
        // matching indexes.
        if (!doc->OpenDocument(path, load)) return nullptr;
        kinds.push_back(kind);
        docs.push_back(std::move(doc));
        return docs.back().get();
    };
}

TemplateDocuments::~TemplateDocuments() { TemplateOpener() = nullptr; }

}  // namespace tarvex::test
