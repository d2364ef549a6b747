#include "app/ui/doc_manager.h"

#include <algorithm>

#include <wx/display.h>

#include "settings/recent_files.h"

namespace tarvex {

namespace {

// The framework centres its preview on the screen before the preview has a size, then lets
// the preview grow past the screen's bottom, and leaves the keyboard with the main window.
class CenteredPreviewFrame : public wxPreviewFrame {
public:
    using wxPreviewFrame::wxPreviewFrame;

    void Initialize() override {
        wxPreviewFrame::Initialize();
        wxWindow* parent = GetParent();
        const int display = wxDisplay::GetFromWindow(parent ? parent : this);
        const wxRect screen =
            wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
        // Nine tenths of the main window, never more than the screen holds.
        const wxRect around = parent ? parent->GetScreenRect() : screen;
        SetSize(std::min(around.width * 9 / 10, screen.width),
                std::min(around.height * 9 / 10, screen.height));
        // Its tool row may ask for more than a small main window's width.
        const wxSize size = GetSize();
        wxPoint at(around.x + (around.width - size.x) / 2, around.y + (around.height - size.y) / 2);
        at.x = std::clamp(at.x, screen.x, screen.x + screen.width - size.x);
        at.y = std::clamp(at.y, screen.y, screen.y + screen.height - size.y);
        Move(at);
        Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
            event.Skip();
            if (!event.IsShown()) return;
            Raise();
            if (m_previewCanvas) m_previewCanvas->SetFocus();
        });
    }
};

}  // namespace

wxPreviewFrame* CTarvex96DocManager::CreatePreviewFrame(wxPrintPreviewBase* preview,
                                                        wxWindow* parent, const wxString& title) {
    return new CenteredPreviewFrame(preview, parent, title);
}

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
