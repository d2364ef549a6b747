/*
 * Builds the three T-410 dialogs and connects two of them to the questions asked by the T-410 file
 * opener. Each dialog holds its values in public members: the caller or constructor fills them,
 * the controls show them, and an accepted answer writes them back for the caller to read. The
 * download setup ends with kIdDownloadNow when accepted, so callers compare with that id instead
 * of wxID_OK. InstallT410Questions must run before the opener can ask through these dialogs.
 */
#include "instruments/ui/t410_dialogs.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "instruments/station/import_410_ascii.h"
#include "instruments/station/t410_ascii_opener.h"
#include "instruments/ui/button_closed_dialog.h"
#include "instruments/ui/port_choice.h"
#include "platform/output_file_check.h"
#include "platform/serial_port.h"

namespace tarvex {

// ---- T-410 Download Setup -----------------------------------------------------------------

CDownloadSetup410::CDownloadSetup410(wxWindow* parent, const T410DownloadSetup& setup)
    : wxDialog(parent, wxID_ANY, "T-410 Download Setup"), m_setup(setup) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* line = new wxFlexGridSizer(2, 4, 8);
    line->Add(new wxStaticText(this, wxID_ANY, "Com port:"), 0, wxALIGN_CENTRE_VERTICAL);
    m_port = new wxChoice(this, kIdPort);
    line->Add(m_port, 1, wxEXPAND);
    line->Add(new wxStaticText(this, wxID_ANY, "Baud rate:"), 0, wxALIGN_CENTRE_VERTICAL);
    m_baud = new wxChoice(this, kIdBaud);
    // Entries are added in GetBaudRate's index order, so the list position can be stored directly
    // as baudChoice.
    for (int i = 0; i < kSerialBaudCount; ++i) m_baud->Append(std::to_string(GetBaudRate(i)));
    line->Add(m_baud, 1, wxEXPAND);
    top->Add(line, 0, wxALL, 10);
    auto* file = new wxStaticBoxSizer(wxHORIZONTAL, this, "File name to save as");
    m_path = new wxTextCtrl(file->GetStaticBox(), kIdPath, wxString::FromUTF8(m_setup.path),
                            wxDefaultPosition, wxSize(320, -1));
    file->Add(m_path, 1, wxEXPAND | wxRIGHT, 6);
    auto* browse = new wxButton(file->GetStaticBox(), kIdBrowse, "BROWSE");
    file->Add(browse);
    top->Add(file, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* now = new wxButton(this, kIdDownloadNow, "DOWNLOAD  NOW");
    buttons->Add(now, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    // Escape answers as Cancel, which leaves m_setup as it was.
    SetEscapeId(wxID_CANCEL);
    SetSizerAndFit(top);

    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(); });
    now->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DownloadNow(); });
    // Typing a name forgets that it came from BROWSE.
    m_path->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_browsed = 0; });

    m_ports = std::make_unique<PortChoice>(*m_port);
    m_ports->SelectComIndex(m_setup.portChoice);
    // A stored choice outside the list, such as -1 or kSerialBaudCount itself, falls back to entry
    // 6.
    m_baud->SetSelection(
        m_setup.baudChoice >= 0 && m_setup.baudChoice < kSerialBaudCount ? m_setup.baudChoice : 6);
}

// Defined here, where PortChoice is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
CDownloadSetup410::~CDownloadSetup410() = default;

// Asks for the output name, starting from the text in the field. If the file dialog returns
// neither OK nor Cancel, it is tried once more with an empty name; after a second such answer the
// field stays unchanged.
void CDownloadSetup410::Browse() {
    const wxString start = m_path->GetValue();
    for (int attempt = 0; attempt < 2; ++attempt) {
        wxFileDialog dialog(
            this, "Set file name to save as", wxEmptyString, attempt == 0 ? start : wxString(),
            "T-410 ASCII Files (*.stn;*.dnl)|*.stn;*.dnl", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        const int answer = dialog.ShowModal();
        if (answer == wxID_CANCEL) return;
        if (answer == wxID_OK) {
            wxString path = dialog.GetPath();
            // Only the part after the last slash is searched for a dot: "/data.v2/line7" becomes
            // "/data.v2/line7.stn", while "line7.dnl" is kept. The extension comes after the
            // dialog's overwrite prompt, so the check in DownloadNow is the one that sees the
            // completed name.
            if (path.AfterLast('/').Find('.') == wxNOT_FOUND) path += ".stn";
            // ChangeValue sends no wxEVT_TEXT, so the handler that clears m_browsed for typed
            // names does not run here.
            m_path->ChangeValue(path);
            m_browsed = 1;
            return;
        }
    }
}

// Collects the controls in a copy and stores it only at the end: if the file check is refused,
// m_setup keeps its old values and the dialog stays open.
void CDownloadSetup410::DownloadNow() {
    T410DownloadSetup values = m_setup;
    values.path = m_path->GetValue().utf8_string();
    // With nothing selected GetSelection gives -1, which becomes entry 0 here.
    values.baudChoice = std::max(0, m_baud->GetSelection());
    values.portIndex = m_ports->SelectedComIndex();
    // The stored choice is the port's COM index, as the next set-up reads it back: the
    // list position changes when ports come and go.
    values.portChoice = values.portIndex;
    // A name picked with BROWSE is checked once more: it may be replaced and created.
    if (m_browsed && !ConfirmOutputFile(values.path, false)) return;
    m_setup = values;
    // EndModal is valid only for a dialog shown with ShowModal; the test lets this method be
    // called directly, with the result read from m_setup.
    if (IsModal()) EndModal(kIdDownloadNow);
}

// ---- 410 Survey Information ---------------------------------------------------------------

C410InfoAsk::C410InfoAsk(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "410 Survey Information ", wxDefaultPosition, wxDefaultSize,
               wxCAPTION) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->Add(new wxStaticText(this, wxID_ANY, "Survey type:"), 0, wxALIGN_CENTER_VERTICAL);
    // The order of these items defines the survey kind: 0 is one sensor, 1 a gradiometer, 2 a base
    // station. A reordered list would change what the stored number means.
    wxString items[] = {"One sensor survey", "Gradiometer survey", "Base station"};
    grid->Add(new wxChoice(this, kIdSurveyType, wxDefaultPosition, wxDefaultSize, 3, items));
    grid->Add(new wxStaticText(this, wxID_ANY,
                               "Which year was the survey started  (full year, i.e 2000)? :"),
              0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, kIdYear, wxEmptyString));
    top->Add(grid, 0, wxALL, 10);
    auto* ok = new wxButton(this, kIdOk, "OK");
    top->Add(ok, 0, wxALIGN_CENTER | wxBOTTOM, 10);
    SetSizerAndFit(top);
    CloseOnlyByButton(*this, *ok);
    // kIdOk is not wxID_OK, so wxDialog does not read the fields by itself. The handler does it,
    // and a refused year leaves the dialog open.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            if (TransferDataFromWindow()) EndDialog(wxID_OK);
        },
        kIdOk);
}

// Fills the controls from the members when the dialog is initialised; a survey kind of -1 leaves
// the list with no entry selected.
bool C410InfoAsk::TransferDataToWindow() {
    static_cast<wxChoice*>(FindWindow(kIdSurveyType))->SetSelection(m_nSurveyType);
    static_cast<wxTextCtrl*>(FindWindow(kIdYear))->ChangeValue(std::to_string(m_nYear));
    return true;
}

// The year is read into a local first, so a refused one leaves both members unchanged.
bool C410InfoAsk::TransferDataFromWindow() {
    int year = 0;
    if (!ReadRangedInt(static_cast<wxTextCtrl*>(FindWindow(kIdYear)), kFirstYear, kLastYear, year))
        return false;
    m_nYear = year;
    m_nSurveyType = static_cast<wxChoice*>(FindWindow(kIdSurveyType))->GetSelection();
    return true;
}

// ---- the date of a file with zero days ---------------------------------------------------

C410ZeroDayDlg::C410ZeroDayDlg(wxWindow* parent, const wxDateTime& date)
    : wxDialog(parent, wxID_ANY, "Warinig! 410 date set to zero!"), m_date(date) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "410 julian day is set to zero."), 0, wxALL, 10);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Please enter date of survy here:"), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(new wxDatePickerCtrl(this, kIdDate, m_date));
    top->Add(row, 0, wxLEFT | wxRIGHT, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);
}

// Called by wxDialog's standard OK handling; Cancel does not get here, so m_date then keeps the
// date it was given.
bool C410ZeroDayDlg::TransferDataFromWindow() {
    m_date = static_cast<wxDatePickerCtrl*>(FindWindow(kIdDate))->GetValue();
    return true;
}

void InstallT410Questions() {
    // The result of ShowModal is not needed: the members start as the opener's values and change
    // only when OK accepts the fields, so copying them back is right either way.
    T410SurveyInfoQuestion() = [](int& kind, int& year) {
        C410InfoAsk dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
        dialog.m_nSurveyType = kind;
        dialog.m_nYear = year;
        dialog.ShowModal();
        kind = dialog.m_nSurveyType;
        year = dialog.m_nYear;
    };
    T410ZeroDayQuestion() = [](T410Date& date) {
        // The picker starts at today's date. Any answer but OK returns false and leaves the
        // opener's date untouched.
        C410ZeroDayDlg dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxDateTime::Today());
        if (dialog.ShowModal() != wxID_OK) return false;
        date.year = dialog.m_date.GetYear();
        // wxDateTime numbers months from 0, T410Date from 1: March is 2 there and 3 here.
        date.month = static_cast<int>(dialog.m_date.GetMonth()) + 1;
        date.day = dialog.m_date.GetDay();
        return true;
    };
}

}  // namespace tarvex
