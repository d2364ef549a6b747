// A document template that loads before it shows anything: the framework's own open makes
// the frame and view first, so a file that fails to load would flash an empty window.
#pragma once

#include <wx/docview.h>

#include "model/open/document_templates.h"

namespace tarvex {

class SurveyDoc;

class CTarvex96DocTemplate : public wxDocTemplate {
public:
    CTarvex96DocTemplate(wxDocManager* manager, TemplateKind kind, int resourceId,
                         const wxString& description, const wxString& filter,
                         const wxString& extension, wxClassInfo* viewClass, long flags);

    // Creates the document, runs its load, and only on success makes its frame and view.
    SurveyDoc* OpenDocumentFile(const std::string& path, DocumentLoad& load, bool visible);

    TemplateKind kind() const { return m_kind; }
    int resourceId() const { return m_resourceId; }

private:
    TemplateKind m_kind;
    int m_resourceId;
};

// The five templates in their order (map, profile, 3-D, base station, airborne); the
// view-class hooks of the document get each view's template and class test.
struct AppTemplates {
    CTarvex96DocTemplate* m_pMapTemplate = nullptr;
    CTarvex96DocTemplate* m_pReadingTemplate = nullptr;
    CTarvex96DocTemplate* m_pReading3DTemplate = nullptr;
    CTarvex96DocTemplate* m_pBaseStationTemplate = nullptr;
    CTarvex96DocTemplate* m_pAirborneTemplate = nullptr;

    CTarvex96DocTemplate* Of(TemplateKind kind) const;
};

AppTemplates RegisterDocumentTemplates(wxDocManager* manager);

}  // namespace tarvex
