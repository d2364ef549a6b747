/*
 * Joins the survey document to wxWidgets: menu commands and requests to open, save and close come
 * in from the framework and go to the command table or to SurveyDoc, which reaches dialogs and
 * views back through IDocUi. The modified flag and the path are held by both bases, so they must
 * be changed through SetModifiedFlag and SetPathName, which set both. Views are handled by class:
 * ClassOfView finds a view's class and HooksOf the functions registered for it, which may be unset
 * and are tested before use.
 */
#include "model/ui/survey_document.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include "gui/command_ids.h"
#include "model/document/new_window_failure.h"
#include "model/ui/doc_commands.h"
#include "model/ui/doc_dialogs.h"
#include "model/ui/grid_setting_dialog.h"
#include "platform/message_box.h"

namespace tarvex {

wxIMPLEMENT_DYNAMIC_CLASS(CTarvex96Doc, wxDocument);

CTarvex96Doc::CTarvex96Doc() {
    // IDocUi is a private base, so only code inside the class can hand this object over as one.
    SetUi(this);
    Bind(wxEVT_MENU, &CTarvex96Doc::OnCommand, this);
    Bind(wxEVT_UPDATE_UI, &CTarvex96Doc::OnUpdateCommand, this);
}

CTarvex96Doc::~CTarvex96Doc() = default;

bool CTarvex96Doc::OnOpenDocument(const wxString& file) {
    const std::string path = file.ToStdString();
    // A failed load returns here, before the path, the title or the modified flag is touched.
    if (!OpenDocument(path)) return false;
    SetPathName(path);
    SetModifiedFlag(false);
    UpdateAllViews();
    return true;
}

bool CTarvex96Doc::OnSaveModified() { return SaveModified(); }

void CTarvex96Doc::OnCommand(wxCommandEvent& event) {
    if (const DocCommand* command = FindDocCommand(event.GetId()))
        command->run(*this);
    else
        event.Skip();
}

void CTarvex96Doc::OnUpdateCommand(wxUpdateUIEvent& event) {
    switch (event.GetId()) {
        // Unlike the framework's rule, saving an unchanged document is allowed. A remote
        // base station's data is never written back, from whichever window.
        case cmd::kFileSave:
        case cmd::kFileSaveAs:
            event.Enable(!m_bRemoteBaseStation);
            break;
        default:
            // A command without an enabled test is always available; an id that no command claims
            // is left to the framework.
            if (const DocCommand* command = FindDocCommand(event.GetId()))
                event.Enable(!command->enabled || command->enabled(*this));
            else
                event.Skip();
    }
}

// Takes the place of wxDocument's own Save, with its file dialog; SurveyDoc answers nonzero for
// success.
bool CTarvex96Doc::Save() { return SurveyDoc::Save() != 0; }

bool CTarvex96Doc::SaveAs() { return SurveyDoc::SaveAs() != 0; }

bool CTarvex96Doc::DoSaveDocument(const wxString& file) {
    return WriteStnFile(file.ToStdString(), 0) != 0;
}

void CTarvex96Doc::SetModifiedFlag(bool modified) {
    SurveyDoc::SetModifiedFlag(modified);
    // Must be read before Modify below overwrites the flag. The qualified call asks the
    // framework's own flag; the override in this class would answer from SurveyDoc, which was set
    // a line earlier.
    const bool changed = modified != wxDocument::IsModified();
    // Qualified, because this class's Modify calls SetModifiedFlag and would recurse without end.
    wxDocument::Modify(modified);
    // The framework retitles only the first window; the mark belongs on every window of
    // the document (its profiles and plots alike).
    if (changed)
        for (wxView* view : GetViewsVector())
            if (view != GetFirstView()) view->OnChangeFilename();
}

void CTarvex96Doc::SetPathName(const std::string& path) {
    SurveyDoc::SetPathName(path);
    // The title first: the windows take it when they hear of the new name.
    SetTitle(wxFileName(wxString::FromUTF8(path)).GetFullName());
    SetFilename(wxString::FromUTF8(path), true);
}

wxView* CTarvex96Doc::CreateViewWindow(wxDocTemplate* viewTemplate) {
    // Set before the view is made and read again after a failure: if the flag is cleared in
    // between, the message below is not shown.
    SetReportNewWindowFailure(1);
    wxView* view = viewTemplate ? viewTemplate->CreateView(this) : nullptr;
    if (!view) {
        if (GetReportNewWindowFailure())
            ShowMessage(
                "Can not create new window. You may need to check RAM and virual memory "
                "available.\nYou may need to free some space on your system drive.",
                MsgIcon::Stop);
        return nullptr;
    }
    // Set again, so that a flag cleared during this creation does not silence the next failure.
    SetReportNewWindowFailure(1);
    // The first full update comes before the frame is shown, so the window appears with its
    // contents ready.
    view->OnUpdate(nullptr, nullptr);
    if (wxWindow* frame = view->GetFrame()) frame->Show(true);
    return view;
}

// Brings the first view of the class to the front, or makes one when the document has none. Null
// means that no template is registered or that creation failed; this method itself shows no
// message then.
wxView* CTarvex96Doc::ActivateOrCreateView(ViewClass viewClass) {
    for (wxView* view : GetViewsVector()) {
        ViewClass found;
        if (ClassOfView(view, &found) && found == viewClass) {
            view->Activate(true);
            if (wxWindow* frame = view->GetFrame()) frame->Raise();
            return view;
        }
    }
    wxDocTemplate* viewTemplate = HooksOf(viewClass).viewTemplate;
    return viewTemplate ? viewTemplate->CreateView(this) : nullptr;
}

// This and the four methods below open a further window at each call, even when one of the class
// exists; ShowMapView reuses the one there is.
wxView* CTarvex96Doc::OpenReadingView() {
    return CreateViewWindow(HooksOf(ViewClass::Reading).viewTemplate);
}
wxView* CTarvex96Doc::OpenReading3DView() {
    return CreateViewWindow(HooksOf(ViewClass::Reading3D).viewTemplate);
}
wxView* CTarvex96Doc::OpenMapView() {
    return CreateViewWindow(HooksOf(ViewClass::Map).viewTemplate);
}
wxView* CTarvex96Doc::OpenBaseStationView() {
    return CreateViewWindow(HooksOf(ViewClass::BaseStation).viewTemplate);
}
wxView* CTarvex96Doc::OpenAirborneView() {
    return CreateViewWindow(HooksOf(ViewClass::Airborne).viewTemplate);
}

// With no dialog registered the answer is false and the request stays untouched; the serial
// channel and despike dialogs below do the same.
bool CTarvex96Doc::GpsCorrectionDialog(GpsCorrectionRequest& request) {
    auto& dialog = DocumentDialogs().gpsCorrection;
    return dialog && dialog(request);
}

bool CTarvex96Doc::SerialChannelDialog(SerialChannelRequest& request) {
    auto& dialog = DocumentDialogs().serialChannel;
    return dialog && dialog(request);
}

bool CTarvex96Doc::GridOrientationDialog(TGridSettingValues& values, bool allowCancel) {
    auto& replacement = DocumentDialogs().gridOrientation;
    if (replacement) return replacement(values, allowCancel);
    CGridSetting dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    dialog.m_bCancelAllowed = allowCancel ? 1 : 0;
    dialog.m_nOrientation = values.nOrientation;
    dialog.m_dLineSpacing = values.dLineSpacing;
    dialog.m_dMarkSpacing = values.dMarkSpacing;
    dialog.m_dXOrigin = values.dXOrigin;
    dialog.m_dYOrigin = values.dYOrigin;
    // The values are written back only after OK, so a cancelled dialog leaves the caller's as they
    // were.
    if (dialog.ShowModal() != wxID_OK) return false;
    values.nOrientation = dialog.m_nOrientation;
    values.dLineSpacing = dialog.m_dLineSpacing;
    values.dMarkSpacing = dialog.m_dMarkSpacing;
    values.dXOrigin = dialog.m_dXOrigin;
    values.dYOrigin = dialog.m_dYOrigin;
    return true;
}

bool CTarvex96Doc::DespikeSetupDialog(DespikeSetup& setup) {
    auto& dialog = DocumentDialogs().despikeSetup;
    return dialog && dialog(setup);
}

bool CTarvex96Doc::ChooseSaveAsPath(std::string& path) {
    auto& chooser = DocumentDialogs().saveAsPath;
    return chooser ? chooser(path) : ChooseStnSavePath(path);
}

void CTarvex96Doc::AddToRecentFiles(const std::string& path) {
    // A document made without a template has no manager; its file is then not added to the
    // history.
    if (wxDocManager* manager = GetDocumentManager())
        manager->AddFileToHistory(wxString::FromUTF8(path));
}

// The framework counts these calls, so they may nest, but each begin needs its own end.
void CTarvex96Doc::BeginWaitCursor() { wxBeginBusyCursor(); }
void CTarvex96Doc::EndWaitCursor() { wxEndBusyCursor(); }

void CTarvex96Doc::RefreshAllViews() {
    for (wxView* view : GetViewsVector()) {
        ViewClass viewClass;
        if (!ClassOfView(view, &viewClass)) continue;
        const ViewClassHooks& hooks = HooksOf(viewClass);
        // A map view is recomputed only if it reports at least one profile; views of the other
        // classes are recomputed regardless.
        if (viewClass == ViewClass::Map && !(hooks.profileCount && hooks.profileCount(view) > 0))
            continue;
        if (hooks.recompute) hooks.recompute(view);
    }
}

void CTarvex96Doc::RedrawMapViews() {
    const ViewClassHooks& hooks = HooksOf(ViewClass::Map);
    for (wxView* view : GetViewsVector()) {
        ViewClass viewClass;
        if (ClassOfView(view, &viewClass) && viewClass == ViewClass::Map && hooks.redraw)
            hooks.redraw(view);
    }
}

void CTarvex96Doc::RecalcMapViews() {
    const ViewClassHooks& hooks = HooksOf(ViewClass::Map);
    for (wxView* view : GetViewsVector()) {
        ViewClass viewClass;
        if (!ClassOfView(view, &viewClass) || viewClass != ViewClass::Map) continue;
        // The layout comes first, so that the redraw uses the new one.
        if (hooks.recalcLayout) hooks.recalcLayout(view);
        if (hooks.redraw) hooks.redraw(view);
    }
}

// Unlike RefreshAllViews, this recomputes map views too without asking for their profile count.
void CTarvex96Doc::RecomputeViews(ViewClass wanted) {
    const ViewClassHooks& hooks = HooksOf(wanted);
    for (wxView* view : GetViewsVector()) {
        ViewClass viewClass;
        if (ClassOfView(view, &viewClass) && viewClass == wanted && hooks.recompute)
            hooks.recompute(view);
    }
}

// The first map view alone decides the result, and a missing save hook counts as NotWritten.
// NoMapView lets the caller tell "nothing to save through" from a save that failed.
KvrSave CTarvex96Doc::SaveKvrThroughMapView() {
    const ViewClassHooks& hooks = HooksOf(ViewClass::Map);
    for (wxView* view : GetViewsVector()) {
        ViewClass viewClass;
        if (ClassOfView(view, &viewClass) && viewClass == ViewClass::Map)
            return hooks.saveKvrDatabase && hooks.saveKvrDatabase(view) ? KvrSave::Written
                                                                        : KvrSave::NotWritten;
    }
    return KvrSave::NoMapView;
}

}  // namespace tarvex
