/*
 * Runs a T-440 to STN conversion from a modal dialog, with the work done inside the Convert
 * button's own handler. OnConvert passes the two paths to ConvertT440Survey, which calls back into
 * Hook with record numbers, and Hook lets waiting clicks through so that the window still answers.
 * OnClose and the close-window handler share m_bRunning and m_bCancel with it: during a run they
 * set the cancel flag, otherwise the dialog may close. The installer at the end binds the dialog
 * to a File menu item.
 */
#include "instruments/ui/stn_converter_dlg.h"

#include <cstdio>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "gui/command_ids.h"
#include "gui/dialog_helpers.h"
#include "gui/frame_commands.h"
#include "instruments/t440/t440_converter.h"
#include "platform/message_box.h"

namespace tarvex {

CStnConverterDlg::CStnConverterDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "T-440 STN converter") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Adds one labelled path line with its "..." button and returns the edit field, so that the
    // caller can keep the pointer for reading the path later.
    const auto row = [this, top](const char* label, int editId, int browseId) {
        top->Add(new wxStaticText(this, wxID_ANY, label), 0, wxLEFT | wxRIGHT | wxTOP, 8);
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        auto* edit = new wxTextCtrl(this, editId, "", wxDefaultPosition, wxSize(380, -1));
        line->Add(edit, 1, wxEXPAND);
        line->Add(
            new wxButton(this, browseId, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
            wxLEFT, 4);
        top->Add(line, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
        return edit;
    };
    m_survey = row("T-440 survey file:", kIdSurvey, kIdBrowseSurvey);
    m_output = row("STN file:", kIdOutput, kIdBrowseOutput);
    m_record = new wxStaticText(this, kIdRecord, "Record:");
    top->Add(m_record, 0, wxEXPAND | wxALL, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_convert = new wxButton(this, wxID_OK, "Convert");
    m_close = new wxButton(this, wxID_CANCEL, "Close");
    buttons->Add(m_convert);
    buttons->Add(m_close, 0, wxLEFT, 8);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);
    CancelOnEscape(*this);  // as Close: a running conversion is cancelled first

    // The handlers for wxID_OK and wxID_CANCEL do not skip their events, so wxDialog's own closing
    // for these ids does not run: Convert leaves the dialog open for another file.
    Bind(wxEVT_BUTTON, &CStnConverterDlg::OnConvert, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CStnConverterDlg::OnClose, this, wxID_CANCEL);
    Bind(wxEVT_BUTTON, &CStnConverterDlg::OnBrowseSurvey, this, kIdBrowseSurvey);
    Bind(wxEVT_BUTTON, &CStnConverterDlg::OnBrowseOutput, this, kIdBrowseOutput);
    // A window close during a run is vetoed and becomes a cancel request, because OnConvert is
    // still on the call stack and uses the controls. When idle, Skip passes the event on to
    // wxDialog.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        if (m_bRunning) {
            m_bCancel = true;
            e.Veto();
            return;
        }
        e.Skip();
    });
}

void CStnConverterDlg::OnBrowseSurvey(wxCommandEvent&) {
    // GTK matches the pattern's letter case: the instrument and Windows tools write either.
    wxFileDialog dialog(this, "Open", "", m_survey->GetValue(), kT440SurveyFilter,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK) m_survey->ChangeValue(dialog.GetPath());
}

void CStnConverterDlg::OnBrowseOutput(wxCommandEvent&) {
    wxFileDialog dialog(this, "Save As", "", m_output->GetValue(),
                        "STN files (*.stn)|*.stn|All Files (*.*)|*.*",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() == wxID_OK) m_output->ChangeValue(dialog.GetPath());
}

// While a conversion runs the button only raises the flag; Hook reports it to the converter, and
// the dialog stays open after the run has stopped.
void CStnConverterDlg::OnClose(wxCommandEvent&) {
    if (m_bRunning) {
        m_bCancel = true;
        return;
    }
    EndModal(wxID_CANCEL);
}

int CStnConverterDlg::Hook(int record) {
    // Kept before the 1000 test, so the closing total counts records the label skipped: with a
    // last call for record 2345 the label stops at 2000 but the total reads 2345.
    m_nRecords = record;
    if (record % 1000 != 0) return 0;
    // The flag is looked at before the events are let through, so a Cancel clicked during the
    // yield at record 3000 takes effect at record 4000.
    if (m_bCancel) return 1;
    m_record->SetLabel(wxString::Format("Record: %d", record));
    // Handles only window and user input events here; other categories stay queued until later.
    // With no event loop active the conversion simply goes on.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->YieldFor(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
    return 0;
}

void CStnConverterDlg::OnConvert(wxCommandEvent&) {
    if (m_survey->GetValue().IsEmpty()) {
        ShowMessage("Survey file name is empty! Please select valid file", MsgIcon::Information);
        return;
    }
    if (m_output->GetValue().IsEmpty()) {
        ShowMessage("STN file name is empty! Please select new STN file", MsgIcon::Information);
        return;
    }
    // Disabled before the work starts: Hook lets clicks through, and a second Convert click would
    // otherwise enter this handler again during the run.
    m_convert->Disable();
    wxBusyCursor wait;
    m_strSurveyPath = m_survey->GetValue().utf8_string();
    m_strOutputPath = m_output->GetValue().utf8_string();
    m_close->SetLabel("Cancel");
    // Both flags are set before the converter's first callback. Clearing m_bCancel keeps an
    // earlier cancel from stopping this run at its first check.
    m_bRunning = true;
    m_bCancel = false;
    std::string message;
    const int result = ConvertT440Survey(m_strSurveyPath, m_strOutputPath, message,
                                         [this](int record) { return Hook(record); });
    // Cleared as soon as the converter returns, whatever the result, so that the button relabelled
    // Close ends the dialog again.
    m_bRunning = false;
    m_convert->Enable();
    m_close->SetLabel("Close");
    m_record->SetLabel(wxString::Format("Total records: %d", m_nRecords));
    if (!message.empty())
        ShowMessage(message, result == kT440Completed ? MsgIcon::Information : MsgIcon::Stop);
}

// The command keeps a pointer to the frame as the dialog's parent, so the frame must outlive the
// registered command. Each run builds a new dialog, so paths and counts start empty.
void InstallT440ConverterCommand(wxFrame& frame) {
    wxWindow* owner = &frame;
    const auto run = [owner] {
        std::fprintf(stderr, "STN converter\n");
        CStnConverterDlg dialog(owner);
        dialog.ShowModal();
    };
    RegisterFrameCommand(frame,
                         {cmd::kT440Converter,
                          {EveryWindowItem(slot::kFileUtilities, "t-440 STN converter...", 4)},
                          run});
}

}  // namespace tarvex
