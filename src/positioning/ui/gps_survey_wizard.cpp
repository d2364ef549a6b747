/*
 * Wizard that plans GPS survey routes and hands them over as a GPX file. Its five pages share
 * m_plan: the first sets method and units, one of two pages gives the base route, the next adds
 * parallel routes and route points, and the last shows the figures and saves. OnPageChanging
 * drives it: going forward, it stores the values of the page being left and vetoes the move when
 * they are refused. The order matters, since distances are limited in the units chosen first and
 * the figures come from routes built on leaving the parallel page.
 */
#include "positioning/ui/gps_survey_wizard.h"

#include <cstdio>
#include <filesystem>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include "gui/dialog_range.h"
#include "platform/c_locale.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "platform/open_document_files.h"
#include "platform/process.h"
#include "positioning/gps_routes/gpx_routes.h"
#include "positioning/gps_routes/upload_figures.h"
#include "positioning/ui/lat_lon_field.h"
#include "positioning/ui/linked_wizard_page.h"

namespace tarvex {
namespace {

constexpr const char* kGpxFilter = "GPX route files (*.gpx)|*.gpx|All Files (*.*)|*";

wxSizer* Row(wxWindow* page, const char* label, wxWindow* control, wxWindow* extra = nullptr) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (label)
        row->Add(new wxStaticText(page, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
    if (extra) row->Add(extra, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 4);
    return row;
}

std::string Text(const wxTextCtrl* edit) { return edit->GetValue().utf8_string(); }

wxTextCtrl* Edit(wxWindow* page, const std::string& text) {
    return new wxTextCtrl(page, wxID_ANY, wxString::FromUTF8(text), wxDefaultPosition,
                          wxSize(200, -1));
}

wxTextCtrl* NumberEdit(wxWindow* page, double value) { return Edit(page, FieldNumberText(value)); }

// The upper bound given here also caps the routes a maximum distance may give, through High() in
// LeaveParallelPage.
SpinNumberField* Spin(wxWindow* page, int value) {
    return new SpinNumberField(page, wxID_ANY, 0, 10000, value);
}

// The longest distance a route or a spacing may have, in the plan's units.
double LongestDistance(const GpsSurveyPlan& plan) {
    // The limit is held in metres, so the larger the unit, the smaller the number: in km it is a
    // thousandth of the metre figure. plan.units must already be the user's choice.
    return kLongestRouteMetres / UnitFactor(plan.units);
}

// A distance of the plan: a number, at most the longest. Zero or less is told in the plan's
// own words when the plan is checked. A greyed distance is not used, and a user could not
// correct it, so it is left as it is.
bool ReadDistance(wxTextCtrl* field, double longest, double& value) {
    if (!field->IsEnabled()) return true;
    // The first read takes a number of any size; a positive one is read again against the limit.
    // With a limit of 100, 250 is refused and value stays unchanged, while -5 is stored for the
    // plan's check to report.
    double read = 0;
    if (!ReadDialogDouble(field, read) ||
        (read > 0 && !ReadRangedDouble(field, 0.0, longest, read)))
        return false;
    value = read;
    return true;
}

wxCheckBox* Check(wxWindow* page, const char* label, int value) {
    auto* box = new wxCheckBox(page, wxID_ANY, label);
    box->SetValue(value != 0);
    return box;
}

wxChoice* Combo(wxWindow* page, std::initializer_list<const char*> items, int selection) {
    auto* combo = new wxChoice(page, wxID_ANY);
    for (const char* item : items) combo->Append(item);
    // A stored choice that the list does not have falls back to the first item: 7 in a list of
    // five gives 0.
    combo->SetSelection(
        selection >= 0 && selection < static_cast<int>(combo->GetCount()) ? selection : 0);
    return combo;
}

void ShowCoordinateTips(wxTextCtrl* longitude, wxTextCtrl* latitude) {
    // Both times are in milliseconds and apply to the tips of the whole program, not just to these
    // two fields.
    wxToolTip::SetDelay(200);
    wxToolTip::SetAutoPop(10000);
    longitude->SetToolTip(
        "Longitude in degrees: \"15.5\", \"15 30\" or \"15 30 0\"; add W for west");
    latitude->SetToolTip(
        "Latitude in degrees: \"52.25\", \"52 15\" or \"52 15 0\"; add S for south");
}

// Each field in turn must hold a coordinate of its kind; the first that does not is refused
// by its name. Empty fields too: the user is told which one.
bool ReadCoordinates(std::initializer_list<std::pair<wxTextCtrl*, char>> fields) {
    // The number is dropped, as the plan keeps coordinates as typed text. The letter tells the
    // kind: W for a longitude, S for a latitude.
    double degrees = 0;
    for (const auto& [field, negativeLetter] : fields)
        if (!ReadLatLonField(field, negativeLetter, degrees)) return false;
    return true;
}

std::string ChooseGpxPathWithDialog(wxWindow* parent, const std::string& folder,
                                    const std::string& name) {
    wxFileDialog dialog(parent, "Save GPX file", wxString::FromUTF8(folder),
                        wxString::FromUTF8(name), kGpxFilter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath().utf8_string() : std::string();
}

}  // namespace

CGpsSurveyWizard::CGpsSurveyWizard(wxWindow* parent, const std::string& title,
                                   const GpsSurveyPlan& plan)
    : wxWizard(parent, wxID_ANY, wxString::FromUTF8(title)), m_plan(plan) {
    // Both ways of saving ask for the path through this member, so another function put here
    // replaces the dialog in both.
    chooseGpxPath = [this](const std::string& folder, const std::string& name) {
        return ChooseGpxPathWithDialog(this, folder, name);
    };
    // The pages name each other through functions that read the members when called, so a page may
    // refer to one that is built later.
    BuildTypePage();
    BuildPointsPage();
    BuildStartPage();
    BuildParallelPage();
    BuildUploadPage();
    // Each page is given to the area sizer, so the wizard is made large enough for all of them,
    // whichever way the user takes.
    for (wxWizardPage* page : {m_typePage, m_pointsPage, m_startPage, m_parallelPage, m_uploadPage})
        GetPageAreaSizer()->Add(page);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &CGpsSurveyWizard::OnPageChanging, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &CGpsSurveyWizard::OnPageChanged, this);
}

bool CGpsSurveyWizard::Run() { return RunWizard(m_typePage); }

// ---- how the base route is given

void CGpsSurveyWizard::BuildTypePage() {
    auto* page = new LinkedWizardPage(this);
    // The button is read here, as m_plan.method is set later, while the page is being left.
    page->next = [this] { return m_byStart->GetValue() ? m_startPage : m_pointsPage; };
    m_typePage = page;
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(page, wxID_ANY, "Select how to create survey routes"), 0, wxBOTTOM,
             8);
    m_byPoints = new wxRadioButton(page, wxID_ANY, "Cleate by two Lat/Lon coordinate pairs",
                                   wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_byStart = new wxRadioButton(page, wxID_ANY, "Create by Lat/Lon, distance and azimuth");
    (m_plan.method == 1 ? m_byStart : m_byPoints)->SetValue(true);
    top->Add(m_byPoints, 0, wxBOTTOM, 4);
    top->Add(m_byStart, 0, wxBOTTOM, 8);
    // The index of an item is stored as plan.units, so the order must stay that of the unit
    // numbers used by UnitFactor and the figure texts.
    m_units = Combo(page, {"meters", "feet", "km", "miles", "nautical miles"}, m_plan.units);
    top->Add(Row(page, "Survey distance units:", m_units));
    page->SetSizer(top);
}

// Makes either of the two base route pages; both go back to the type page and on to the parallel
// page. The edits are appended in the order of fields, and the callers pick them out by index.
LinkedWizardPage* CGpsSurveyWizard::NewBaseRoutePage(
    const char* heading, std::initializer_list<std::pair<const char*, std::string>> fields,
    std::vector<wxTextCtrl*>& edits) {
    auto* page = new LinkedWizardPage(this);
    page->prev = [this] { return m_typePage; };
    page->next = [this] { return m_parallelPage; };
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(page, wxID_ANY, heading), 0, wxBOTTOM, 8);
    for (const auto& [label, text] : fields) {
        edits.push_back(Edit(page, text));
        top->Add(Row(page, label, edits.back()), 0, wxEXPAND | wxBOTTOM, 4);
    }
    page->SetSizer(top);
    return page;
}

void CGpsSurveyWizard::BuildPointsPage() {
    std::vector<wxTextCtrl*> edits;
    m_pointsPage = NewBaseRoutePage("Create survey routes by start / stop points",
                                    {{"Start longitude:", m_plan.startLon},
                                     {"Start latitude:", m_plan.startLat},
                                     {"End longitude:", m_plan.endLon},
                                     {"End latitude:", m_plan.endLat}},
                                    edits);
    m_startLon = edits[0];
    m_startLat = edits[1];
    m_endLon = edits[2];
    m_endLat = edits[3];
    ShowCoordinateTips(m_startLon, m_startLat);
    ShowCoordinateTips(m_endLon, m_endLat);
}

// Each coordinate is checked by itself first, so a bad one is refused by its name; then
// SetBaseByTwoPoints judges the pair and returns the reason it cannot be used, or an empty string
// when it can.
bool CGpsSurveyWizard::LeavePointsPage() {
    if (!ReadCoordinates({{m_startLon, 'W'}, {m_startLat, 'S'}, {m_endLon, 'W'}, {m_endLat, 'S'}}))
        return false;
    // The plan takes the page's values only when the page can be left.
    GpsSurveyPlan plan = m_plan;
    plan.startLon = Text(m_startLon);
    plan.startLat = Text(m_startLat);
    plan.endLon = Text(m_endLon);
    plan.endLat = Text(m_endLat);
    const std::string problem = SetBaseByTwoPoints(plan);
    if (!problem.empty()) {
        ShowMessage(problem, MsgIcon::Warning);
        return false;
    }
    m_plan = std::move(plan);
    return true;
}

void CGpsSurveyWizard::BuildStartPage() {
    std::vector<wxTextCtrl*> edits;
    m_startPage = NewBaseRoutePage("Create survey routes by start, distance and azimuth",
                                   {{"Start longitude:", m_plan.startLon},
                                    {"Start latitude:", m_plan.startLat},
                                    {"Azimuth, degrees:", FieldNumberText(m_plan.azimuth)},
                                    {"Length:", FieldNumberText(m_plan.length)}},
                                   edits);
    m_fromLon = edits[0];
    m_fromLat = edits[1];
    m_azimuth = edits[2];
    m_length = edits[3];
    ShowCoordinateTips(m_fromLon, m_fromLat);
    m_azimuth->SetToolTip(
        "Direction of the base route from its start, degrees clockwise from north");
    m_length->SetToolTip("Length of the base route in the survey distance units");
}

bool CGpsSurveyWizard::LeaveStartPage() {
    // The plan takes the page's values only when the page can be left.
    GpsSurveyPlan plan = m_plan;
    plan.startLon = Text(m_fromLon);
    plan.startLat = Text(m_fromLat);
    // The azimuth may be negative: -90 is taken and means west, as 270 does. The numbers go into
    // the copy, so a later refusal does not leave half of them in m_plan.
    if (!ReadCoordinates({{m_fromLon, 'W'}, {m_fromLat, 'S'}}) ||
        !ReadRangedDouble(m_azimuth, -360.0, 360.0, plan.azimuth) ||
        !ReadDistance(m_length, LongestDistance(plan), plan.length))
        return false;
    const std::string problem = SetBaseByStartPoint(plan);
    if (!problem.empty()) {
        ShowMessage(problem, MsgIcon::Warning);
        return false;
    }
    m_plan = std::move(plan);
    // The end point worked out from length and azimuth goes into the points page, so that page
    // shows this route's end if the user changes the method.
    m_endLon->SetValue(wxString::FromUTF8(m_plan.endLon));
    m_endLat->SetValue(wxString::FromUTF8(m_plan.endLat));
    return true;
}

// ---- parallel routes and route points

void CGpsSurveyWizard::BuildParallelPage() {
    auto* page = new LinkedWizardPage(this);
    // m_plan.method was set when the type page was left, so Back returns to the base route page
    // that was used.
    page->prev = [this] { return m_plan.method == 1 ? m_startPage : m_pointsPage; };
    page->next = [this] { return m_uploadPage; };
    m_parallelPage = page;
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(page, wxID_ANY, "Create parallel routes"), 0, wxBOTTOM, 8);
    m_createParallel = Check(page, "Create parallel routes:", m_plan.createParallel);
    m_side = Combo(page, {"Left side", "Right side", "Both sides"}, m_plan.side);
    top->Add(Row(page, nullptr, m_createParallel, m_side), 0, wxBOTTOM, 4);
    m_spacing = NumberEdit(page, m_plan.spacing);
    top->Add(Row(page, "Routes spacing:", m_spacing), 0, wxBOTTOM, 4);
    m_routeCount = Spin(page, m_plan.routeCount);
    top->Add(Row(page, "Number of routes:", m_routeCount), 0, wxBOTTOM, 4);
    m_useMaxDistance = Check(page, "Use maximum distance from the base:", m_plan.useMaxDistance);
    m_maxDistance = NumberEdit(page, m_plan.maxDistance);
    // This row has no static label, so the words are given as the control's name;
    // LeaveParallelPage quotes the field's label in its message.
    m_maxDistance->SetName("Maximum distance from the base");
    top->Add(Row(page, nullptr, m_useMaxDistance, m_maxDistance), 0, wxBOTTOM, 4);
    m_alternate = Check(page, "Alternate route direction each ", m_plan.alternate);
    m_alternateEvery = Spin(page, m_plan.alternateEvery);
    m_alternateEvery->SetName("Alternate route direction each");
    top->Add(Row(page, nullptr, m_alternate, m_alternateEvery), 0, wxBOTTOM, 8);
    m_insertPoints = Check(page, "Insert additonal route points by:", m_plan.insertPoints);
    m_insertBy = Combo(page, {"Distance", "Total per route"}, m_plan.insertBy);
    top->Add(Row(page, nullptr, m_insertPoints, m_insertBy), 0, wxBOTTOM, 4);
    m_separation = NumberEdit(page, m_plan.pointSeparation);
    top->Add(Row(page, "Route points separation:", m_separation), 0, wxBOTTOM, 4);
    m_pointsPerRoute = Spin(page, m_plan.pointsPerRoute);
    top->Add(Row(page, "Route points per route:", m_pointsPerRoute), 0, wxBOTTOM, 8);
    top->Add(new wxStaticText(page, wxID_ANY,
                              "Note: total number of allowed route points can be limited \n"
                              "by GPS receiver (250 for Garmin Oregon 450)"));
    page->SetSizer(top);
    // Command events climb from a control to its page, so these two handlers serve every check box
    // and choice on it.
    page->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateParallelControls(); });
    page->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateParallelControls(); });
    UpdateParallelControls();
}

void CGpsSurveyWizard::UpdateParallelControls() {
    // Count and maximum distance exclude each other, as do separation and points per route. With
    // parallel routes and the maximum distance both ticked, the count is greyed and the distance
    // can be typed. The greying matters beyond looks: ReadDistance skips a greyed field, and the
    // plan keeps its old value.
    const bool parallel = m_createParallel->GetValue();
    const bool points = m_insertPoints->GetValue();
    m_side->Enable(parallel);
    m_spacing->Enable(parallel);
    m_useMaxDistance->Enable(parallel);
    m_alternate->Enable(parallel);
    m_routeCount->Enable(parallel && !m_useMaxDistance->GetValue());
    m_maxDistance->Enable(parallel && m_useMaxDistance->GetValue());
    m_alternateEvery->Enable(parallel && m_alternate->GetValue());
    m_insertBy->Enable(points);
    m_separation->Enable(points && m_insertBy->GetSelection() == 0);
    m_pointsPerRoute->Enable(points && m_insertBy->GetSelection() == 1);
}

bool CGpsSurveyWizard::LeaveParallelPage() {
    // The plan takes the page's values only when the page can be left.
    GpsSurveyPlan plan = m_plan;
    plan.createParallel = m_createParallel->GetValue() ? 1 : 0;
    plan.side = m_side->GetSelection();
    plan.useMaxDistance = m_useMaxDistance->GetValue() ? 1 : 0;
    plan.alternate = m_alternate->GetValue() ? 1 : 0;
    plan.insertPoints = m_insertPoints->GetValue() ? 1 : 0;
    plan.insertBy = m_insertBy->GetSelection();
    const double longest = LongestDistance(plan);
    // In the order of the page, so the first field a user meets is the first refused.
    if (!ReadDistance(m_spacing, longest, plan.spacing) || !m_routeCount->Read(plan.routeCount) ||
        !ReadDistance(m_maxDistance, longest, plan.maxDistance) ||
        !m_alternateEvery->Read(plan.alternateEvery) ||
        !ReadDistance(m_separation, longest, plan.pointSeparation) ||
        !m_pointsPerRoute->Read(plan.pointsPerRoute))
        return false;
    // The division below runs when this check found no problem, since ReadDistance lets a zero
    // spacing through to here. With a limit of 10000, a distance of 5000 at a spacing of 10 gives
    // 500.5 and passes; at 0.1 it gives 50000.5 and is refused.
    std::string problem = CheckRouteSettings(plan);
    // The routes a maximum distance gives are counted as the number of routes is.
    if (problem.empty() && plan.createParallel && plan.useMaxDistance &&
        plan.maxDistance / plan.spacing + 0.5 > m_routeCount->High())
        problem = "\"" + FieldLabel(m_maxDistance).utf8_string() + "\" gives more than " +
                  std::to_string(static_cast<int>(m_routeCount->High())) +
                  " routes at this spacing.";
    if (!problem.empty()) {
        ShowMessage(problem, MsgIcon::Information);
        return false;
    }
    m_plan = std::move(plan);
    // Must follow the assignment, as it works on m_plan, and come before the upload page, whose
    // figures are read from there. Each accepted move forward from this page builds the routes
    // again.
    BuildRoutes(m_plan);
    return true;
}

// ---- figures and upload

void CGpsSurveyWizard::BuildUploadPage() {
    auto* page = new LinkedWizardPage(this);
    // No next page is set, which makes this the last page, with Finish in place of Next.
    page->prev = [this] { return m_parallelPage; };
    m_uploadPage = page;
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(page, wxID_ANY, "Upload data to GPS receiver"), 0, wxBOTTOM, 8);
    m_totalDistance = new wxStaticText(page, 1810, "");
    m_area = new wxStaticText(page, 1812, "");
    m_totalRoutes = new wxStaticText(page, 1813, "");
    m_surveyAzimuth = new wxStaticText(page, 1814, "");
    top->Add(Row(page, "Total route distance:", m_totalDistance), 0, wxEXPAND);
    top->Add(Row(page, "Survey area:", m_area), 0, wxEXPAND);
    top->Add(Row(page, "Total routes:", m_totalRoutes), 0, wxEXPAND);
    top->Add(Row(page, "Survey azimuth:", m_surveyAzimuth), 0, wxEXPAND | wxBOTTOM, 8);
    // FinishUpload takes index 1 as the GPX file and anything else as the receiver, so the order
    // counts.
    m_handling = Combo(page, {"Upload into GPS receiver (must be connected)", "Save as GPX file"},
                       m_plan.handling);
    top->Add(Row(page, "How to handle created routes:", m_handling), 0, wxEXPAND | wxBOTTOM, 4);
    m_startApplication =
        Check(page, "Start GPX application (BaseCamp) when completed", m_plan.startApplication);
    top->Add(m_startApplication, 0, wxBOTTOM, 4);
    m_applicationPath = Edit(page, m_plan.applicationPath);
    m_browseApplication = new wxButton(page, wxID_ANY, "Browse for file...");
    top->Add(Row(page, "GPX application executable:", m_applicationPath, m_browseApplication), 0,
             wxEXPAND | wxBOTTOM, 4);
    m_gridPrefix = Edit(page, m_plan.gridPrefix);
    top->Add(Row(page, "Grid prefix:", m_gridPrefix), 0, wxEXPAND);
    page->SetSizer(top);
    m_startApplication->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateUploadControls(); });
    m_browseApplication->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        wxFileDialog dialog(this, "GPX application", "", "",
                            "Executable files (*.exe)|*.exe|All Files (*.*)|*",
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (dialog.ShowModal() == wxID_OK) m_applicationPath->SetValue(dialog.GetPath());
    });
    UpdateUploadControls();
}

void CGpsSurveyWizard::UpdateUploadControls() {
    m_applicationPath->Enable(m_startApplication->GetValue());
    m_browseApplication->Enable(m_startApplication->GetValue());
}

void CGpsSurveyWizard::ShowFigures() {
    m_totalDistance->SetLabel(RouteDistanceText(m_plan.units, m_plan.totalDistance));
    m_area->SetLabel(SurveyAreaText(m_plan.units, m_plan.area));
    m_totalRoutes->SetLabel(wxString::Format("%d", static_cast<int>(m_plan.startLats.size())));
    char azimuth[32];
    std::snprintf(azimuth, sizeof azimuth, "%.1lf", m_plan.baseAzimuth);
    m_surveyAzimuth->SetLabel(azimuth);
}

// Returns the path written, or an empty string when no receiver folder was found, the user
// cancelled or the save failed. FinishUpload answers all three with one message.
std::string CGpsSurveyWizard::SaveToDevice() {
    const std::string folder = FindReceiverFolder(m_plan.deviceFolder);
    if (folder.empty()) return {};
    const std::string path = chooseGpxPath(folder, m_plan.gpxFileName);
    if (path.empty()) return {};
    // Just the file name is kept, as the folder is looked for again each time: /media/gps/a.gpx
    // leaves a.gpx.
    m_plan.gpxFileName = std::filesystem::path(path).filename().string();
    return SaveGpx(m_plan, path) == 0 ? path : std::string();
}

bool CGpsSurveyWizard::FinishUpload() {
    // These go straight into m_plan, not into a copy, so they stay when the rest of the method
    // returns false.
    m_plan.handling = m_handling->GetSelection();
    m_plan.startApplication = m_startApplication->GetValue() ? 1 : 0;
    m_plan.applicationPath = Text(m_applicationPath);
    m_plan.gridPrefix = Text(m_gridPrefix);
    if (m_plan.gridPrefix.empty()) {
        ShowMessage(kBlankPrefixText, MsgIcon::Information);
        return false;
    }
    std::string written;
    if (m_plan.handling == 1) {
        // The name offered is the last one saved, never an open document's file; a name the
        // save refused is not remembered.
        const std::filesystem::path last(ProposedOutputName(m_plan.gpxFilePath));
        // The proposed path is split so that the dialog opens in its folder with its name filled
        // in.
        const std::string path =
            chooseGpxPath(last.parent_path().string(), last.filename().string());
        if (path.empty()) return false;
        wxBusyCursor busy;
        if (SaveGpx(m_plan, path) != 0) return false;
        m_plan.gpxFilePath = path;
        written = path;
    } else {
        wxBusyCursor busy;
        written = SaveToDevice();
        if (written.empty()) {
            ShowMessage(kUploadFailedText, MsgIcon::Information);
            return false;
        }
    }
    // A bare program name is looked up as a shell would.
    std::filesystem::path application = m_plan.applicationPath;
    // A plain "viewer" is searched for, while "./viewer" or "/opt/viewer" has a folder part and is
    // used as typed. An empty entry is not looked up.
    if (!application.empty() && !application.has_parent_path())
        application = FindOnPath(m_plan.applicationPath);
    // The routes are already saved here, so a program that does not start gives a message but does
    // not hold the wizard open. It gets the written file as its argument.
    if (m_plan.startApplication && !StartDetached(application, {written}))
        ShowMessage(kStartApplicationFailedText, MsgIcon::Information);
    return true;
}

// ---- page changes

void CGpsSurveyWizard::OnPageChanging(wxWizardEvent& event) {
    // Going back neither checks nor stores, so a half-filled page can be left that way; the typed
    // text stays in its controls.
    if (!event.GetDirection()) return;
    wxWizardPage* page = event.GetPage();
    bool ok = true;
    if (page == m_typePage) {
        m_plan.method = m_byStart->GetValue() ? 1 : 0;
        m_plan.units = m_units->GetSelection();
    } else if (page == m_pointsPage) {
        ok = LeavePointsPage();
    } else if (page == m_startPage) {
        ok = LeaveStartPage();
    } else if (page == m_parallelPage) {
        ok = LeaveParallelPage();
    } else if (page == m_uploadPage) {
        // Finish sends the same event as Next, so a failed save is vetoed and the wizard stays
        // open.
        ok = FinishUpload();
    }
    if (!ok) event.Veto();
}

void CGpsSurveyWizard::OnPageChanged(wxWizardEvent& event) {
    // In this event the page is the one entered, in OnPageChanging the one left. The figures are
    // renewed on every entry, since the routes may have been rebuilt.
    if (event.GetPage() == m_uploadPage) ShowFigures();
}

}  // namespace tarvex
