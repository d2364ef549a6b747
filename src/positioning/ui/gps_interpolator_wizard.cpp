/*
 * Leads the user through the files, additional files, projection and run pages, and interpolates
 * positions for the data file. The sheet keeps the choices in m_values: the constructor spreads
 * them over the pages, and CollectValues gathers them again before a run. The run page is itself
 * the interpolator: it loads the files, sets format, projection and additional files in that
 * order, then runs and receives progress, blocks and errors through its own overrides. Sheet and
 * run page share m_nRuns, the count of completed runs, which decides whether Finish still has to
 * run the merge.
 */
#include "positioning/ui/gps_interpolator_wizard.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "platform/c_locale.h"
#include "platform/message_box.h"
#include "platform/output_set.h"
#include "positioning/gps_interpolation/format_hms.h"
#include "positioning/ui/gps_aux_files_page.h"
#include "positioning/ui/utm_setup_page.h"
#include "settings/cs_info.h"

namespace tarvex {
namespace {

// The steady clock does not jump when the system time is set, so differences between two calls are
// true durations. A single value has no meaning as a time of day.
double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Every label gets the same 170 pixel width, so the controls of successive rows line up. The
// control takes the spare width, and the button may be null.
wxSizer* Labelled(wxWindow* parent, const char* label, wxWindow* control,
                  wxWindow* button = nullptr) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(parent, wxID_ANY, label, wxDefaultPosition, wxSize(170, -1)), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(control, 1, wxRIGHT, 4);
    if (button) row->Add(button);
    return row;
}

// The format must consume exactly one double. Text beyond 63 characters is cut off, not written
// past the buffer.
std::string Formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// ---- the sheet and its FILES page

CGps_interpolatorDlg::CGps_interpolatorDlg(wxWindow* parent, const std::string& title,
                                           const InterpolatorWizardValues& values)
    : wxWizard(parent, wxID_ANY, wxString::FromUTF8(title)), m_values(values) {
    // All four pages must exist before they are chained, and before ShowFilesPage, which relinks
    // two of them.
    BuildFilesPage();
    m_auxPage = new CAuxGpsWizardFilesPage(this);
    m_utmPage = new CUTMSetupPage(this);
    m_runPage = new CRunPage(this);
    wxWizardPageSimple::Chain(m_filesPage, m_auxPage);
    wxWizardPageSimple::Chain(m_auxPage, m_utmPage);
    wxWizardPageSimple::Chain(m_utmPage, m_runPage);
    // Adding the pages to the page area sizer lets the wizard take a size that fits the largest of
    // them.
    for (wxWizardPage* page :
         std::initializer_list<wxWizardPage*>{m_filesPage, m_auxPage, m_utmPage, m_runPage})
        GetPageAreaSizer()->Add(page);
    if (wxWindow* exit = FindWindow(wxID_CANCEL)) exit->SetLabel("Exit");

    // The members are filled before TransferDataToWindow, which brings them into the page's
    // controls. The same order holds for the projection page below.
    m_auxPage->m_aFiles = values.auxFiles;
    m_auxPage->m_aNumbers = values.auxNumbers;
    m_auxPage->m_aNames = values.auxNames;
    m_auxPage->m_aPrefixes = values.auxPrefixes;
    m_auxPage->m_aAngles = values.auxAngles;
    m_auxPage->m_nDigits = values.auxDigits;
    m_auxPage->TransferDataToWindow();
    m_utmPage->m_bUseOnInput = values.useOnInput;
    m_utmPage->m_bInverseOnOutput = values.inverseOnOutput;
    m_utmPage->m_bChooseFromData = values.chooseFromData;
    m_utmPage->m_projList = values.projList;
    m_utmPage->m_nChoice = values.projChoice;
    m_utmPage->TransferDataToWindow();
    // This comes after the chaining because it ends in UpdateFilesPage, which may replace the
    // links just made when the stored choice is binary.
    ShowFilesPage();

    // The files page is checked when the user goes forward, and a veto keeps it in view. Going
    // back is not checked.
    Bind(wxEVT_WIZARD_PAGE_CHANGING, [this](wxWizardEvent& e) {
        if (e.GetPage() == m_filesPage && e.GetDirection() && !ReadFilesPage()) {
            e.Veto();
            return;
        }
        // Finish runs the interpolation itself when no run has completed since the page was
        // entered. After a completed run m_nRuns is above 0, so the work is not done twice.
        if (e.GetPage() == m_runPage && e.GetDirection()) {  // Finish
            CollectValues();
            if (m_runPage->m_nRuns == 0) m_runPage->RunInterpolation();
        }
        e.Skip();
    });
}

bool CGps_interpolatorDlg::Run() { return RunWizard(m_filesPage); }

void CGps_interpolatorDlg::BuildFilesPage() {
    m_filesPage = new wxWizardPageSimple(this);
    wxWindow* page = m_filesPage;
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_data = new wxTextCtrl(page, kIdData, "", wxDefaultPosition, wxSize(300, -1));
    m_gps = new wxTextCtrl(page, kIdGps);
    m_line = new wxTextCtrl(page, kIdLine);
    m_output = new wxTextCtrl(page, kIdOutput);
    auto* dataBrowse =
        new wxButton(page, kIdDataBrowse, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    auto* gpsBrowse =
        new wxButton(page, kIdGpsBrowse, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_lineBrowse =
        new wxButton(page, kIdLineBrowse, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    auto* outputBrowse =
        new wxButton(page, kIdOutputBrowse, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_ignoreLine = new wxCheckBox(page, kIdIgnoreLine, "Ignore line file");
    m_binary = new wxCheckBox(page, kIdBinary, "Binary format");
    m_maxGap = new wxTextCtrl(page, kIdMaxGap);
    m_format = new wxChoice(page, kIdFormat);
    for (const char* f : {"Original", "Surfer", "Geosoft"}) m_format->Append(f);
    m_digits = new SpinNumberField(page, kIdDigits, 0, 20, 0);
    top->Add(Labelled(page, "Data File:", m_data, dataBrowse), 0, wxEXPAND | wxALL, 3);
    top->Add(Labelled(page, "GPS File:", m_gps, gpsBrowse), 0, wxEXPAND | wxALL, 3);
    top->Add(Labelled(page, "Line File:", m_line, m_lineBrowse), 0, wxEXPAND | wxALL, 3);
    top->Add(m_ignoreLine, 0, wxALL, 3);
    top->Add(m_binary, 0, wxALL, 3);
    top->Add(Labelled(page, "Max. time gap to flag,s:", m_maxGap), 0, wxEXPAND | wxALL, 3);
    top->Add(Labelled(page, "Output File:", m_output, outputBrowse), 0, wxEXPAND | wxALL, 3);
    top->Add(Labelled(page, "Format:", m_format), 0, wxEXPAND | wxALL, 3);
    top->Add(Labelled(page, "Output digits:", m_digits), 0, wxEXPAND | wxALL, 3);
    page->SetSizer(top);

    dataBrowse->Bind(wxEVT_BUTTON,
                     [this](wxCommandEvent&) { Browse(m_data, "Open DATA file", false); });
    gpsBrowse->Bind(wxEVT_BUTTON,
                    [this](wxCommandEvent&) { Browse(m_gps, "Open GPS file", false); });
    m_lineBrowse->Bind(wxEVT_BUTTON,
                       [this](wxCommandEvent&) { Browse(m_line, "Open LINE file", false); });
    outputBrowse->Bind(wxEVT_BUTTON,
                       [this](wxCommandEvent&) { Browse(m_output, "Save output file as", true); });
    m_ignoreLine->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateFilesPage(); });
    m_binary->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateFilesPage(); });
    m_format->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateFilesPage(); });
}

// The present text is split into folder and name, so the dialog opens where the field points.
// Cancelling leaves the field alone. Saving asks before overwriting, while opening accepts
// existing files only.
void CGps_interpolatorDlg::Browse(wxTextCtrl* edit, const char* title, bool save) {
    const std::filesystem::path current(edit->GetValue().utf8_string());
    wxFileDialog dialog(
        this, title, wxString::FromUTF8(current.parent_path().string()),
        wxString::FromUTF8(current.filename().string()), "All files (*.*)|*",
        save ? (wxFD_SAVE | wxFD_OVERWRITE_PROMPT) : (wxFD_OPEN | wxFD_FILE_MUST_EXIST));
    if (dialog.ShowModal() == wxID_OK) edit->ChangeValue(dialog.GetPath());
}

void CGps_interpolatorDlg::ShowFilesPage() {
    const InterpolatorWizardValues& v = m_values;
    m_data->ChangeValue(wxString::FromUTF8(v.dataFile));
    m_gps->ChangeValue(wxString::FromUTF8(v.gpsFile));
    m_line->ChangeValue(wxString::FromUTF8(v.lineFile));
    m_output->ChangeValue(wxString::FromUTF8(v.outputFile));
    m_ignoreLine->SetValue(v.ignoreLineFile != 0);
    m_binary->SetValue(v.binary != 0);
    {
        CLocaleScope cLocale;
        m_maxGap->ChangeValue(FieldNumberText(v.maxGap));
    }
    // Only 0 to 2 are list positions; any other stored value leaves the list without a selection.
    // The digits are forced into the field's range instead, so a stored 25 shows as 20.
    m_format->SetSelection(v.format >= 0 && v.format <= 2 ? v.format : wxNOT_FOUND);
    m_digits->SetNumber(std::clamp(v.digits, 0, 20));
    UpdateFilesPage();
}

// Brings the enabled controls and the page order in line with the boxes and the format. It must
// follow any change to them made by code, since SetValue and SetSelection send no event.
void CGps_interpolatorDlg::UpdateFilesPage() {
    const bool binary = m_binary->GetValue();
    m_line->Enable(!m_ignoreLine->GetValue());
    m_lineBrowse->Enable(!m_ignoreLine->GetValue());
    m_format->Enable(!binary);
    // Digits apply to the text formats other than the first: "Original" at position 0 turns the
    // field off, as does binary.
    m_digits->Enable(!binary && m_format->GetSelection() != 0);
    // Binary data have no additional files: Next and Back pass their page by.
    m_filesPage->SetNext(binary ? static_cast<wxWizardPage*>(m_utmPage) : m_auxPage);
    m_utmPage->SetPrev(binary ? static_cast<wxWizardPage*>(m_filesPage) : m_auxPage);
}

// Everything is checked before anything is stored, so a false return leaves m_values untouched.
// The gap must lie between 0 and 100000000 seconds. When the digits field is off, the local keeps
// the stored number and writes it back unchanged.
bool CGps_interpolatorDlg::ReadFilesPage() {
    double maxGap = 0;
    int digits = m_values.digits;
    // A field the page has turned off keeps what it showed.
    if (!ReadRangedDouble(m_maxGap, 0, 100000000, maxGap) ||
        (m_digits->IsEnabled() && !m_digits->Read(digits)))
        return false;
    // An output the run would refuse (an input's or an open document's file) is refused on
    // the page where it is typed, not on the last.
    const std::string clash = OutputNamesClash(
        {m_data->GetValue().utf8_string(), m_gps->GetValue().utf8_string(),
         m_ignoreLine->GetValue() ? std::string() : m_line->GetValue().utf8_string()},
        {m_output->GetValue().utf8_string()});
    // The result is the message to show, and an empty one means the names do not clash. An ignored
    // line file goes in as an empty name, so its text cannot cause a clash.
    if (!clash.empty()) {
        ShowMessage(clash, MsgIcon::Warning);
        return false;
    }
    InterpolatorWizardValues& v = m_values;
    v.maxGap = maxGap;
    v.dataFile = m_data->GetValue().utf8_string();
    v.gpsFile = m_gps->GetValue().utf8_string();
    v.lineFile = m_line->GetValue().utf8_string();
    v.outputFile = m_output->GetValue().utf8_string();
    v.ignoreLineFile = m_ignoreLine->GetValue() ? 1 : 0;
    v.binary = m_binary->GetValue() ? 1 : 0;
    v.format = m_format->GetSelection();
    v.digits = digits;
    return true;
}

// The additional files page is told to read its controls here, whereas the projection page's
// members are taken as they stand.
void CGps_interpolatorDlg::CollectValues() {
    ReadFilesPage();
    m_auxPage->TransferDataFromWindow();
    InterpolatorWizardValues& v = m_values;
    v.auxFiles = m_auxPage->m_aFiles;
    v.auxNumbers = m_auxPage->m_aNumbers;
    v.auxNames = m_auxPage->m_aNames;
    v.auxPrefixes = m_auxPage->m_aPrefixes;
    v.auxAngles = m_auxPage->m_aAngles;
    v.auxDigits = m_auxPage->m_nDigits;
    v.useOnInput = m_utmPage->m_bUseOnInput;
    v.inverseOnOutput = m_utmPage->m_bInverseOnOutput;
    v.chooseFromData = m_utmPage->m_bChooseFromData;
    v.projList = m_utmPage->m_projList;
    v.projChoice = m_utmPage->m_nChoice;
}

// ---- RUN page

CRunPage::CRunPage(CGps_interpolatorDlg* sheet) : wxWizardPageSimple(sheet), m_sheet(sheet) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_progress = new wxGauge(this, kIdProgress, 100, wxDefaultPosition, wxSize(360, -1));
    m_start = new wxButton(this, kIdStart, "Start");
    m_stop = new wxButton(this, kIdStop, "Stop");
    m_percent = new wxStaticText(this, kIdPercent, "");
    m_read = new wxStaticText(this, kIdRead, "");
    m_interpolated = new wxStaticText(this, kIdInterpolated, "");
    m_ratio = new wxStaticText(this, kIdRatio, "");
    m_elapsed = new wxStaticText(this, kIdElapsed, "");
    m_left = new wxStaticText(this, kIdLeft, "");
    m_leftOut = new wxStaticText(this, kIdLeftOut, "");
    // Room for the widest texts from the start, so the page is made wide enough for them.
    m_percent->SetMinSize(m_percent->GetTextExtent("100.00%"));
    m_ratio->SetMinSize(m_ratio->GetTextExtent("100%"));
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    bar->Add(m_progress, 1, wxRIGHT, 6);
    bar->Add(m_percent, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(bar, 0, wxEXPAND | wxALL, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_start, 0, wxRIGHT, 6);
    buttons->Add(m_stop);
    top->Add(buttons, 0, wxALL, 6);
    auto* counts = new wxFlexGridSizer(2, 4, 8);
    counts->Add(new wxStaticText(this, wxID_ANY, "Samples read:"));
    counts->Add(m_read);
    counts->Add(new wxStaticText(this, wxID_ANY, "Interpolated:"));
    auto* interpolated = new wxBoxSizer(wxHORIZONTAL);
    interpolated->Add(m_interpolated, 0, wxRIGHT, 8);
    interpolated->Add(m_ratio);
    counts->Add(interpolated);
    // What the run did not write: records without a position or a line, and damaged ones.
    counts->Add(new wxStaticText(this, wxID_ANY, "Left out:"));
    counts->Add(m_leftOut);
    top->Add(counts, 0, wxALL, 6);
    top->Add(m_elapsed, 0, wxALL, 6);
    top->Add(m_left, 0, wxALL, 6);
    SetSizer(top);
    // No run is active yet, so there is nothing to stop; EnableSheet switches the two buttons over
    // from here on.
    m_stop->Enable(false);

    m_start->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunInterpolation(); });
    // Stop only sets flags. The click is handled while OnProgress yields, and the run learns of it
    // from the next OnWriteBlock. Clearing the count makes a later Finish run again.
    m_stop->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_bCancel = true;
        m_nRuns = 0;
    });
    // The event is sent to the sheet, so it is bound there. Entering the page clears the count,
    // because choices on the earlier pages may have changed since the last run. Skip lets other
    // handlers see the event.
    sheet->Bind(wxEVT_WIZARD_PAGE_CHANGED, [this](wxWizardEvent& e) {
        if (e.GetPage() == this) m_nRuns = 0;
        e.Skip();
    });
}

// Stop is the opposite of everything else: during a run it alone can be pressed among these
// buttons, so the user cannot change page or leave while the files are in use.
void CRunPage::EnableSheet(bool enable) {
    m_start->Enable(enable);
    m_stop->Enable(!enable);
    for (int id : {wxID_BACKWARD, wxID_FORWARD, wxID_CANCEL})
        if (wxWindow* b = m_sheet->FindWindow(id)) b->Enable(enable);
}

// The steps share the ok flag: after the first failure the later ones are skipped, but the
// clean-up at the end still happens. The running flag turns away a second call, which could
// otherwise arrive while OnProgress handles events.
void CRunPage::RunInterpolation() {
    if (m_bRunning) return;
    m_sheet->CollectValues();
    m_bCancel = false;
    m_bRunning = true;
    EnableSheet(false);
    const InterpolatorWizardValues& v = m_sheet->m_values;
    m_startTime = NowSeconds();
    bool ok = Load(v.dataFile, v.gpsFile, v.ignoreLineFile ? std::string() : v.lineFile,
                   v.outputFile, v.maxGap, kBlockSize) == 1;
    if (ok) {
        m_bBinary = v.binary;
        // Binary data override the chosen format and use no digits, whatever the disabled controls
        // still hold.
        SetFormat(v.binary ? kGr820Binary : v.format, v.binary ? 0 : v.digits);
        const CUTMSetupPage& utm = *m_sheet->m_utmPage;
        const TEllipsoid& ellipsoid = EllipsoidOf(g_CsSettings);
        TGpsProjection p;
        p.projectInput = utm.m_bUseOnInput;
        // The sense is reversed here: a ticked inverse box means the output is not projected.
        p.projectedOutput = utm.m_bInverseOnOutput ? 0 : 1;
        p.zoneFromData = utm.m_bChooseFromData;
        p.centralMeridian = g_CsSettings.m_dCentralMeridian;
        p.a = ellipsoid.a;
        p.inverseFlattening = ellipsoid.inverseFlattening;
        p.k0 = g_CsSettings.m_dScale;
        p.falseEasting = g_CsSettings.m_dFalseEasting;
        p.falseNorthing = g_CsSettings.m_dFalseNorthing;
        p.skipWithoutPosition = v.skipWithoutPosition;
        p.south = g_CsSettings.m_bSouth;
        // Choices 0 and 1 use the projection settings above; from 2 on the committed definition is
        // used.
        p.useProj = utm.m_nChoice > 1 ? 1 : 0;
        p.projDefinition = utm.m_strCommittedDef;
        std::string error;
        if (!Gps().SetProjection(p, &error)) {
            OnError(error);
            ok = false;
        }
    }
    if (ok) {
        // The lists run in parallel, one entry of each per file, so they must be at least as long
        // as auxFiles. Binary data pass an empty list, even if files are still stored from an
        // earlier choice.
        std::vector<TAuxFileSpec> files;
        if (!v.binary) {
            for (std::size_t i = 0; i < v.auxFiles.size(); ++i) {
                TAuxFileSpec spec;
                spec.path = v.auxFiles[i];
                spec.columns = AuxColumns(v.auxNumbers[i]);
                spec.names = v.auxNames[i];
                spec.prefix = v.auxPrefixes[i];
                // The angle flag is stored as text, and anything but exactly "1" counts as off.
                spec.angle = v.auxAngles[i] == "1";
                files.push_back(spec);
            }
        }
        ok = SetAuxFiles(files) == 1;
        m_nAuxDigits = v.auxDigits;
    }
    // The page serves several runs, so what the previous one left behind is cleared first.
    m_bHeaderWritten = 0;
    m_leftOut->SetLabel("");
    if (ok) {
        ok = Run() == 1;
        // The count is shown for stopped and failed runs as well.
        m_leftOut->SetLabel(std::to_string(LeftOutCount()));
        Layout();
    }
    EnableSheet(true);
    m_bRunning = false;
    // A stopped run does not count, even if Stop came after the last block and Run still returned
    // 1. The cancel flag is cleared only after this test.
    if (ok && !m_bCancel) ++m_nRuns;
    m_bCancel = false;
}

// The base class is called first, so the block in hand is still written when Stop has been
// pressed; the 0 then tells the run to end.
int CRunPage::OnWriteBlock(const TBlock& block) {
    return CFormattedInterpolator::OnWriteBlock(block) && !m_bCancel ? 1 : 0;
}

// With a fraction of 0.375 the gauge shows 37 and the label 37.50%. With 200 records read and 150
// interpolated the ratio is 75%, and with none read it is 0%, which avoids dividing by zero.
int CRunPage::OnProgress(double fraction, int recordsRead, int interpolated) {
    const double percent = 100.0 * fraction;
    m_progress->SetValue(std::clamp(static_cast<int>(percent), 0, 100));
    m_percent->SetLabel(Formatted("%.2lf%%", percent));
    m_read->SetLabel(std::to_string(recordsRead));
    m_interpolated->SetLabel(std::to_string(interpolated));
    m_ratio->SetLabel(
        Formatted("%.0lf%%", recordsRead > 0 ? 100.0 * interpolated / recordsRead : 0.0));
    const double elapsed = std::floor(NowSeconds() - m_startTime);
    m_elapsed->SetLabel("Elapsed time: " + FormatHms(elapsed));
    // The time left assumes an even pace: 30 seconds for a fraction of 0.25 gives 30 / 0.25 *
    // 0.75, or 90 seconds. At fraction 0 there is no pace yet, so the old text stays.
    if (fraction > 0)
        m_left->SetLabel("Time left: " + FormatHms(elapsed / fraction * (1 - fraction)));
    // The texts grew: the sizers give each its whole width again, beside its neighbours.
    Layout();
    // Keeps Stop and the window alive during the run.
    wxTheApp->Yield(true);
    // The result does not depend on Stop, which is passed on by OnWriteBlock.
    return 0;
}

// Also called by RunInterpolation when the projection is refused. Clearing the count makes Finish
// try again.
void CRunPage::OnError(const std::string& message) {
    ShowMessage(message, MsgIcon::Stop);
    m_nRuns = 0;
}

// Unlike an error, a notice leaves the count of runs alone.
void CRunPage::OnNotice(const std::string& message) { ShowMessage(message, MsgIcon::Warning); }

}  // namespace tarvex
