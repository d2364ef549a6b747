// "T-430/431 field notes setup": the nine field-note texts, kept in a file or sent to a
// console waiting for commands from the PC.
#pragma once

#include <array>

#include <wx/dialog.h>

#include "instruments/serial/field_notes.h"

class wxChoice;
class wxTextCtrl;

namespace tarvex {

class CSetT430NotesDlg : public wxDialog {
public:
    enum : int { kIdBaud = 1513, kIdPort = 1470, kIdSend = 1514, kIdSave = 1515, kIdLoad = 1516 };
    static constexpr int kNoteIds[kFieldNoteCount] = {1503, 1505, 1504, 1506, 1507,
                                                      1508, 1509, 1510, 1511};
    static constexpr int kPortCount = 20;

    explicit CSetT430NotesDlg(wxWindow* parent);

    int m_nBaudChoice = 6;  // 9600
    int m_nPortChoice = 0;  // COM1
    FieldNotes m_notes;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // The buttons' work, callable from tests. linePause is the wait after each sent line.
    bool Send(double linePause = 0.1);
    bool SaveTo(const std::string& path);
    bool LoadFrom(const std::string& path);

private:
    wxChoice* m_baud = nullptr;
    wxChoice* m_port = nullptr;
    std::array<wxTextCtrl*, kFieldNoteCount> m_edits{};
};

// The File menu command: asks that the console be made ready, then shows the dialog.
void RunFieldNotesCommand(wxWindow* parent);

}  // namespace tarvex
