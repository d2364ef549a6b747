/*
 * Creates the program's document templates and opens files through them. RegisterDocumentTemplates
 * makes one template for each view kind and stores it in that view class's hooks. OpenDocumentFile
 * takes a document through creation, registration with the manager, load, view and first update,
 * in that order, and returns null when the document, its load or its view fails.
 */
#include "app/ui/doc_template.h"

#include "model/ui/doc_view_classes.h"
#include "model/ui/survey_document.h"
#include "views/map/ui/map_view.h"
#include "views/plots/ui/airborne_view.h"
#include "views/plots/ui/base_stn_view.h"
#include "views/plots/ui/reading_3d_view.h"
#include "views/plots/ui/reading_view.h"

namespace tarvex {

CTarvex96DocTemplate::CTarvex96DocTemplate(wxDocManager* manager, TemplateKind kind, int resourceId,
                                           const wxString& description, const wxString& filter,
                                           const wxString& extension, wxClassInfo* viewClass,
                                           long flags)
    : wxDocTemplate(manager, description, filter, "", extension, "Tarvex", "Tarvex",
                    wxCLASSINFO(CTarvex96Doc), viewClass, flags),
      m_kind(kind),
      m_resourceId(resourceId) {}

SurveyDoc* CTarvex96DocTemplate::OpenDocumentFile(const std::string& path, DocumentLoad& load,
                                                  bool visible) {
    wxDocument* created = DoCreateDocument();
    // The cast gives null both when nothing was created and when the class is another one;
    // deleting a null pointer does nothing, so one branch serves both.
    auto* doc = dynamic_cast<CTarvex96Doc*>(created);
    if (!doc) {
        delete created;
        return nullptr;
    }
    // The document finds its manager through its template, so this must be set before a delete can
    // take it off the manager's list.
    doc->SetDocumentTemplate(this);
    GetDocumentManager()->AddDocument(doc);
    doc->SetCommandProcessor(doc->OnCreateCommandProcessor());
    // OnOpenDocument has no parameter for the load, so its address is left with the document just
    // before the call; the object must stay alive until that call returns.
    doc->LoadNextWith(&load);
    if (!doc->OnOpenDocument(wxString::FromUTF8(path))) {
        delete doc;  // leaves the manager's list on the way
        return nullptr;
    }
    wxView* view = CreateView(doc, visible ? 0 : wxDOC_SILENT);
    if (!view) {
        delete doc;
        return nullptr;
    }
    if (wxWindow* frame = view->GetFrame()) frame->Show(visible);
    // The view did not exist during the load, so no notice sent then could reach it; this is its
    // first update, with neither a sender nor a hint.
    view->OnUpdate(nullptr, nullptr);
    return doc;
}

CTarvex96DocTemplate* AppTemplates::Of(TemplateKind kind) const {
    switch (kind) {
        case TemplateKind::Map:
            return m_pMapTemplate;
        case TemplateKind::Reading:
            return m_pReadingTemplate;
        case TemplateKind::Reading3D:
            return m_pReading3DTemplate;
        case TemplateKind::BaseStation:
            return m_pBaseStationTemplate;
        case TemplateKind::Airborne:
            return m_pAirborneTemplate;
    }
    return nullptr;
}

namespace {

template <typename View>
void Hook(ViewClass viewClass, wxDocTemplate* viewTemplate) {
    ViewClassHooks& hooks = HooksOf(viewClass);
    // The class test is set only while there is none, but the template is replaced on each call,
    // so registering again points the hooks at the newest templates.
    if (!hooks.isA) hooks.isA = [](wxView* view) { return dynamic_cast<View*>(view) != nullptr; };
    hooks.viewTemplate = viewTemplate;
}

}  // namespace

AppTemplates RegisterDocumentTemplates(wxDocManager* manager) {
    AppTemplates t;
    // The framework's template constructor adds the template to the manager, which later deletes
    // it. The pointers here and in the hooks own nothing and are good only while the manager
    // lives.
    t.m_pMapTemplate =
        new CTarvex96DocTemplate(manager, TemplateKind::Map, 129, "Tarvex survey files (*.map)",
                                 "*.map", "map", wxCLASSINFO(CTarvex96View), wxTEMPLATE_VISIBLE);
    t.m_pReadingTemplate =
        new CTarvex96DocTemplate(manager, TemplateKind::Reading, 155, "", "", "",
                                 wxCLASSINFO(CReadingView), wxTEMPLATE_INVISIBLE);
    t.m_pReading3DTemplate =
        new CTarvex96DocTemplate(manager, TemplateKind::Reading3D, 155, "", "", "",
                                 wxCLASSINFO(CReading3DView), wxTEMPLATE_INVISIBLE);
    t.m_pBaseStationTemplate = new CTarvex96DocTemplate(
        manager, TemplateKind::BaseStation, 130, "Tarvex base station files (*.bsn)", "*.BSN",
        "BSN", wxCLASSINFO(CBaseStnView), wxTEMPLATE_VISIBLE);
    t.m_pAirborneTemplate =
        new CTarvex96DocTemplate(manager, TemplateKind::Airborne, 224, "", "", "",
                                 wxCLASSINFO(CAirborneView), wxTEMPLATE_INVISIBLE);
    Hook<CTarvex96View>(ViewClass::Map, t.m_pMapTemplate);
    Hook<CReadingView>(ViewClass::Reading, t.m_pReadingTemplate);
    Hook<CReading3DView>(ViewClass::Reading3D, t.m_pReading3DTemplate);
    Hook<CBaseStnView>(ViewClass::BaseStation, t.m_pBaseStationTemplate);
    Hook<CAirborneView>(ViewClass::Airborne, t.m_pAirborneTemplate);
    return t;
}

}  // namespace tarvex
