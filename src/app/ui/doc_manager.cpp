#include "app/ui/doc_manager.h"

#include "settings/recent_files.h"

namespace tarvex {

CTarvex96DocManager::CTarvex96DocManager() : wxDocManager(0, true) {
    // Bound handlers run before the framework's event table, so these win.
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            if (m_commands.fileNew) m_commands.fileNew();
        },
        wxID_NEW);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            if (m_commands.fileOpen) m_commands.fileOpen();
        },
        wxID_OPEN);
    Bind(
        wxEVT_UPDATE_UI,
        [this](wxUpdateUIEvent& e) { e.Enable(!m_commands.canFileNew || m_commands.canFileNew()); },
        wxID_NEW);
    Bind(
        wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, wxID_OPEN);
    // File > Close closes the active window, not every window of its document; the
    // document goes (after its save question) with its last window.
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            if (wxView* view = GetCurrentView())
                if (wxWindow* window = view->GetFrame()) window->Close();
        },
        wxID_CLOSE);
}

void CTarvex96DocManager::AddFileToHistory(const wxString& file) {
    AddRecentFile(file.utf8_string());
}

}  // namespace tarvex
