// "Debug console": a window that shows what the program writes to stderr (the diagnostic
// lines of the update check and others), last 500 lines. Each line still reaches the
// original stderr. Closing the window puts stderr back; the program runs on.
#pragma once

#include <deque>

#include <wx/frame.h>

#include "platform/stderr_capture.h"

class wxTextCtrl;

namespace tarvex {

inline constexpr std::size_t kConsoleLines = 500;

class CDebugConsole : public wxFrame {
public:
    // Diverts stderr at once; stdout and stderr become unbuffered.
    CDebugConsole();
    ~CDebugConsole() override;

    // The program ends with its main window, whether or not the console is still open.
    bool ShouldPreventAppExit() const override { return false; }

    // Puts stderr back now; the window shows nothing more.
    void StopCapture() { m_capture.Stop(); }

    wxTextCtrl* m_text = nullptr;
    std::size_t lineCount() const { return m_lineLengths.size(); }

private:
    void AppendLine(const wxString& line);

    StderrCapture m_capture;
    std::deque<long> m_lineLengths;  // characters of each shown line, its line end included
};

}  // namespace tarvex
