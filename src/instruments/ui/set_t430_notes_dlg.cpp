/*
 * Edits the field notes of the T-430/431 keys and sends, saves or loads them. The fields
 * m_nPortChoice, m_nBaudChoice and m_notes are the working copy: Send and SaveTo first fill them
 * from the controls, while LoadFrom fills the notes from a file and then the controls from the
 * fields. RunFieldNotesCommand shows the connection instructions and then runs the dialog, which
 * stays open after sending or saving.
 */
#include "instruments/ui/set_t430_notes_dlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/message_box.h"
#include "platform/serial_port_names.h"

namespace tarvex {

CSetT430NotesDlg::CSetT430NotesDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "T-430/431 field notes setup") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* line = new wxFlexGridSizer(4, 4, 8);
    line->Add(new wxStaticText(this, wxID_ANY, "Serial port:"), 0, wxALIGN_CENTRE_VERTICAL);
    m_port = new wxChoice(this, kIdPort);
    // The position in this list, not the text, is what Send passes on as the port.
    for (const std::string& name : NumberedPortNames(kPortCount))
        m_port->Append(wxString::FromUTF8(name));
    line->Add(m_port);
    line->Add(new wxStaticText(this, wxID_ANY, "Baud rate:"), 0, wxALIGN_CENTRE_VERTICAL);
    m_baud = new wxChoice(this, kIdBaud);
    // The rates are added in table order, since Send uses the entry's position as an index into
    // kFieldNoteBauds.
    for (int baud : kFieldNoteBauds) m_baud->Append(std::to_string(baud));
    line->Add(m_baud);
    top->Add(line, 0, wxALL, 10);

    auto* notes = new wxFlexGridSizer(2, 4, 8);
    notes->AddGrowableCol(1);
    notes->Add(new wxStaticText(this, wxID_ANY, "T-430/431 key"));
    notes->Add(new wxStaticText(this, wxID_ANY, "Field note text"));
    for (int i = 0; i < kFieldNoteCount; ++i) {
        notes->Add(new wxStaticText(this, wxID_ANY, std::to_string(i + 1)), 0,
                   wxALIGN_CENTRE_VERTICAL | wxALIGN_CENTRE_HORIZONTAL);
        m_edits[i] =
            new wxTextCtrl(this, kNoteIds[i], wxEmptyString, wxDefaultPosition, wxSize(360, -1));
        notes->Add(m_edits[i], 1, wxEXPAND);
    }
    top->Add(notes, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* send = new wxButton(this, kIdSend, "Send to T-430/431...");
    auto* save = new wxButton(this, kIdSave, "Save...");
    auto* load = new wxButton(this, kIdLoad, "Load...");
    buttons->Add(send, 0, wxRIGHT, 8);
    buttons->Add(save, 0, wxRIGHT, 8);
    buttons->Add(load, 0, wxRIGHT, 8);
    // Carrying wxID_OK, Close gets wxDialog's standard handling: the controls are read into the
    // fields and the dialog ends.
    buttons->Add(new wxButton(this, wxID_OK, "Close"));
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(top);

    send->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Send(); });
    save->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        TransferDataFromWindow();
        wxFileDialog dialog(this, "Save As", wxEmptyString, wxEmptyString, "*.*",
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dialog.ShowModal() == wxID_OK) SaveTo(dialog.GetPath().utf8_string());
    });
    load->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        wxFileDialog dialog(this, "Open", wxEmptyString, wxEmptyString, "*.*",
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (dialog.ShowModal() == wxID_OK) LoadFrom(dialog.GetPath().utf8_string());
    });
}

bool CSetT430NotesDlg::TransferDataToWindow() {
    m_port->SetSelection(m_nPortChoice >= 0 && m_nPortChoice < kPortCount ? m_nPortChoice : 0);
    const int bauds = static_cast<int>(std::size(kFieldNoteBauds));
    // An index outside the table falls back to entry 6, so the table needs at least seven rates;
    // the port falls back to entry 0.
    m_baud->SetSelection(m_nBaudChoice >= 0 && m_nBaudChoice < bauds ? m_nBaudChoice : 6);
    for (int i = 0; i < kFieldNoteCount; ++i)
        m_edits[i]->ChangeValue(wxString::FromUTF8(m_notes[i]));
    return true;
}

bool CSetT430NotesDlg::TransferDataFromWindow() {
    // A combo without a choice reports -1; raising it to 0 keeps the index into kFieldNoteBauds
    // valid in Send.
    m_nPortChoice = std::max(0, m_port->GetSelection());
    m_nBaudChoice = std::max(0, m_baud->GetSelection());
    for (int i = 0; i < kFieldNoteCount; ++i) m_notes[i] = m_edits[i]->GetValue().utf8_string();
    return true;
}

bool CSetT430NotesDlg::Send(double linePause) {
    // Without this, text typed since the last transfer would not be sent.
    TransferDataFromWindow();
    return SendFieldNotes(m_nPortChoice, kFieldNoteBauds[m_nBaudChoice], m_notes, linePause);
}

bool CSetT430NotesDlg::SaveTo(const std::string& path) {
    TransferDataFromWindow();
    return SaveFieldNotes(path, m_notes);
}

bool CSetT430NotesDlg::LoadFrom(const std::string& path) {
    // On failure the controls are not touched, so the typed notes stay on screen.
    if (!LoadFieldNotes(path, m_notes)) return false;
    TransferDataToWindow();
    return true;
}

void RunFieldNotesCommand(wxWindow* parent) {
    // An answer other than OK ends the command before the dialog is made.
    if (ShowMessage("Please connect T-430 console to the PC and \nselect \"DOWNLOAD ALL COMMANDS "
                    "FROM PC\" \nunder \"SYSTEM SETUP\" / \"COM & FIELD NOTE\".\nPlease check "
                    "new field notes using T-430 keys\nafter operation is complete.",
                    MsgIcon::Information, MsgButtons::OkCancel) != MsgAnswer::Ok)
        return;
    CSetT430NotesDlg dialog(parent);
    // The result is not needed: the dialog's own buttons send or save the notes, and its fields go
    // when the dialog object does.
    dialog.ShowModal();
}

}  // namespace tarvex
