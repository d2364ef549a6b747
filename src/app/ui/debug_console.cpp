#include "app/ui/debug_console.h"

#include <cstdio>

#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace tarvex {

CDebugConsole::CDebugConsole()
    : wxFrame(nullptr, wxID_ANY, "Debug console", wxDefaultPosition, wxSize(720, 360),
              wxDEFAULT_FRAME_STYLE, "Debug console") {
    m_text = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                            wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxHSCROLL);
    m_text->SetFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_text, 1, wxEXPAND);
    SetSizer(sizer);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    m_capture.Start([this](const std::string& line) {
        // From the reader thread: the window is only touched on the user-interface thread.
        CallAfter([this, text = wxString::FromUTF8(line)] { AppendLine(text); });
    });
    // Closing only ends the diversion; the program's life is its main window's.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        m_capture.Stop();
        Destroy();
    });
}

CDebugConsole::~CDebugConsole() { m_capture.Stop(); }

void CDebugConsole::AppendLine(const wxString& line) {
    // Lines are joined by line ends, so the first line with its line end is what goes.
    m_text->AppendText((m_lineLengths.empty() ? wxString() : wxString("\n")) + line);
    m_lineLengths.push_back(static_cast<long>(line.length()) + 1);
    long drop = 0;
    while (m_lineLengths.size() > kConsoleLines) {
        drop += m_lineLengths.front();
        m_lineLengths.pop_front();
    }
    if (drop > 0) m_text->Remove(0, drop);
}

}  // namespace tarvex
