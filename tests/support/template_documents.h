// The documents the openers make through the program's templates, kept in memory without
// windows: each template's open loads the file into a new document the test owns.
#pragma once

#include <memory>
#include <vector>

#include "model/document/doc_ui.h"
#include "model/document/survey_doc.h"
#include "model/open/document_templates.h"

namespace tarvex::test {

class TemplateDocuments {
public:
    TemplateDocuments();  // the templates open into this object from now on
    ~TemplateDocuments();
    TemplateDocuments(const TemplateDocuments&) = delete;
    TemplateDocuments& operator=(const TemplateDocuments&) = delete;

    NullDocUi ui;
    // In the order they opened, with the template each was opened by.
    std::vector<std::unique_ptr<SurveyDoc>> docs;
    std::vector<TemplateKind> kinds;
};

}  // namespace tarvex::test
