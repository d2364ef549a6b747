// The document manager of the program. The framework's manager answers File New, File >
// Open, File > Close and its recent-file ids itself (template choice, empty documents, the
// whole document closed); here they go to the program's own commands, whichever handler
// the framework consults first.
#pragma once

#include <functional>

#include <wx/docview.h>
#include <wx/prntbase.h>

namespace tarvex {

class CTarvex96DocManager : public wxDocManager {
public:
    struct Commands {
        std::function<void()> fileNew;     // the download choice
        std::function<void()> fileOpen;    // File > Open
        std::function<bool()> canFileNew;  // a download is in the program (empty: yes)
    };

    CTarvex96DocManager();

    void SetCommands(Commands commands) { m_commands = std::move(commands); }

    // The program keeps its own recent-file list (ten entries).
    void AddFileToHistory(const wxString& file) override;

    // File > Print Preview: over the main window's middle, within the screen, with the
    // keyboard (Escape closes it at once).
    wxPreviewFrame* CreatePreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent,
                                       const wxString& title) override;

    // Never the framework's template choice: a new document comes from a download or an
    // opener.
    wxDocTemplate* SelectDocumentType(wxDocTemplate**, int, bool) override { return nullptr; }
    wxDocTemplate* SelectDocumentPath(wxDocTemplate**, int, wxString&, long, bool) override {
        return nullptr;
    }

private:
    Commands m_commands;
};

}  // namespace tarvex
