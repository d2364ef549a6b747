// "Create GPS routes": plans a walking survey of parallel routes and writes it as a GPX file,
// or onto a receiver connected as a removable drive. Pages: how the base route is given,
// its two points or its start/azimuth/length, the parallel routes and route points, and the
// figures with the upload.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <wx/wizard.h>

#include "gui/spin_number_field.h"
#include "positioning/gps_routes/survey_plan.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

namespace tarvex {

class LinkedWizardPage;

class CGpsSurveyWizard : public wxWizard {
public:
    CGpsSurveyWizard(wxWindow* parent, const std::string& title, const GpsSurveyPlan& plan);

    // Runs modally; true when it ended with Finish (m_plan then holds the choices).
    bool Run();

    GpsSurveyPlan m_plan;

    // Asks for the file to write, starting in `folder` with `name`; "" when cancelled. The
    // default shows a save dialog for GPX files; tests answer it themselves.
    std::function<std::string(const std::string& folder, const std::string& name)> chooseGpxPath;

    wxWizardPage *m_typePage = nullptr, *m_pointsPage = nullptr, *m_startPage = nullptr;
    wxWizardPage *m_parallelPage = nullptr, *m_uploadPage = nullptr;
    // Type page.
    wxRadioButton *m_byPoints = nullptr, *m_byStart = nullptr;
    wxChoice* m_units = nullptr;
    // Two points page.
    wxTextCtrl *m_startLon = nullptr, *m_startLat = nullptr, *m_endLon = nullptr,
               *m_endLat = nullptr;
    // Start point page.
    wxTextCtrl *m_fromLon = nullptr, *m_fromLat = nullptr, *m_azimuth = nullptr,
               *m_length = nullptr;
    // Parallel routes page.
    wxCheckBox *m_createParallel = nullptr, *m_useMaxDistance = nullptr, *m_alternate = nullptr;
    wxCheckBox* m_insertPoints = nullptr;
    wxChoice *m_side = nullptr, *m_insertBy = nullptr;
    wxTextCtrl *m_spacing = nullptr, *m_maxDistance = nullptr, *m_separation = nullptr;
    SpinNumberField *m_routeCount = nullptr, *m_alternateEvery = nullptr,
                    *m_pointsPerRoute = nullptr;
    // Upload page.
    wxStaticText *m_totalDistance = nullptr, *m_area = nullptr, *m_totalRoutes = nullptr,
                 *m_surveyAzimuth = nullptr;
    wxChoice* m_handling = nullptr;
    wxCheckBox* m_startApplication = nullptr;
    wxTextCtrl *m_applicationPath = nullptr, *m_gridPrefix = nullptr;
    wxButton* m_browseApplication = nullptr;

    void UpdateParallelControls();
    void UpdateUploadControls();
    void ShowFigures();
    // The page steps as Next and Finish run them; false keeps the page.
    bool LeavePointsPage();
    bool LeaveStartPage();
    bool LeaveParallelPage();
    bool FinishUpload();

private:
    // A page of the base route: a heading and labelled edits holding the texts.
    LinkedWizardPage* NewBaseRoutePage(
        const char* heading, std::initializer_list<std::pair<const char*, std::string>> fields,
        std::vector<wxTextCtrl*>& edits);
    void BuildTypePage();
    void BuildPointsPage();
    void BuildStartPage();
    void BuildParallelPage();
    void BuildUploadPage();
    void OnPageChanging(wxWizardEvent& event);
    void OnPageChanged(wxWizardEvent& event);
    std::string SaveToDevice();
};

}  // namespace tarvex
