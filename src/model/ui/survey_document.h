// The survey document inside the desktop framework: the framework creates it from the
// application's templates and asks it to open, save and close; the survey logic it hands
// on to SurveyDoc. It is also the document's IDocUi: its views and the dialogs of other
// subsystems are reached from here.
#pragma once

#include <wx/docview.h>
#include <wx/filename.h>

#include "model/document/survey_doc.h"
#include "model/ui/doc_view_classes.h"

namespace tarvex {

class CTarvex96Doc : public wxDocument, public SurveyDoc, private IDocUi {
public:
    CTarvex96Doc();
    ~CTarvex96Doc() override;

    // The framework's entry points.
    bool OnOpenDocument(const wxString& file) override;
    bool OnSaveModified() override;
    bool Save() override;
    bool SaveAs() override;
    bool IsModified() const override { return SurveyDoc::IsModified(); }
    void Modify(bool modified) override { SetModifiedFlag(modified); }
    using SurveyDoc::SetModifiedFlag;
    void SetModifiedFlag(bool modified) override;
    void SetPathName(const std::string& path) override;

    // New views. CreateViewWindow reports a window that could not be made.
    wxView* CreateViewWindow(wxDocTemplate* viewTemplate);
    wxView* ActivateOrCreateView(ViewClass viewClass);
    wxView* OpenReadingView();
    wxView* OpenReading3DView();
    wxView* OpenMapView();
    wxView* OpenBaseStationView();
    wxView* OpenAirborneView();
    wxView* ShowMapView() { return ActivateOrCreateView(ViewClass::Map); }

    // Recompute every view by its class; redraw the map views.
    void RefreshAllViews() override;
    void RedrawMapViews() override;
    void RecalcMapViews() override;
    KvrSave SaveKvrThroughMapView() override;
    // Recompute every view of the class (the 3-D windows grid their data again).
    void RecomputeViews(ViewClass viewClass);

protected:
    // The framework's save writes through the station-file writer, never by itself.
    bool DoSaveDocument(const wxString& file) override;

private:
    bool GpsCorrectionDialog(GpsCorrectionRequest& request) override;
    bool SerialChannelDialog(SerialChannelRequest& request) override;
    bool GridOrientationDialog(TGridSettingValues& values, bool allowCancel) override;
    bool DespikeSetupDialog(DespikeSetup& setup) override;
    bool ChooseSaveAsPath(std::string& path) override;
    void AddToRecentFiles(const std::string& path) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

    // Every command event reaching the document asks the registered commands
    // (model/ui/doc_commands.h); what none of them answers goes on to the framework.
    void OnCommand(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);

    wxDECLARE_DYNAMIC_CLASS(CTarvex96Doc);
};

}  // namespace tarvex
