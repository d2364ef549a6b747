// The MDI main window: menus, the main and scale toolbars, the status bar whose panes
// follow the kind of view that has the focus, and files dropped from the desktop.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include <wx/docmdi.h>
#include <wx/eventfilter.h>

#include "gui/main_window.h"
#include "kvr/tools/kvr_tool_params.h"

class wxToolBar;

namespace tarvex {

// The commands shown greyed because the work that builds them is still to come.
std::span<const int> NotYetThereCommands();

class CMainFrame : public wxDocMDIParentFrame, public IMainWindow, public wxEventFilter {
public:
    CMainFrame(wxDocManager* manager, const wxString& title);
    ~CMainFrame() override;

    // Where dropped files and recent-file clicks go (the open dispatch).
    void SetFileOpener(std::function<void(const std::string&)> open) {
        m_openFile = std::move(open);
    }
    void SetRecentFileOpener(std::function<void(const std::string&)> open) {
        m_openRecent = std::move(open);
    }

    // The pane sets of the views.
    void SetReadingIndicators() override;
    void SetMapIndicators() override;
    void SetAllIndicators() override;
    void ShowStatusMessage(const wxString& text) override;
    const std::vector<int>& paneIds() const { return m_paneIds; }

    wxToolBar* mainToolBar() const { return m_wndToolBar; }
    wxToolBar* scaleToolBar() const { return m_wndScaleBar; }

    // Puts "Ti&p of the Day..." and a separator at the top of the Help menu, once.
    void EnsureTipOfTheDayItem();
    // Opens the files in the order given, after bringing the window forward.
    void OpenDroppedFiles(const wxArrayString& files);
    // Rebuilds the recent-file items of every File menu from the settings.
    void RefreshRecentFiles();

    // Builds the menu bar anew from the command table, with the commands registered since.
    void RebuildMenuBar();

    // The KVR tool commands' state of the last run.
    kvr::KvrRunState& KvrRun() { return m_kvrRun; }

    // A command chosen in any of the program's windows (a menu, a tool, a key) starts afresh:
    // the message of the last one goes before it runs.
    int FilterEvent(wxEvent& event) override;

protected:
    // The bar CreateStatusBar makes: one that draws its texts in turn (StatusBarInTurn).
    wxStatusBar* OnCreateStatusBar(int number, long style, wxWindowID id,
                                   const wxString& name) override;

private:
    void BuildToolBars();
    // The message in the bar's first pane goes, and with it the text the menus put back as
    // they close.
    void ForgetStatusMessage();
    // A message belongs to the document it was shown over; another document's window never
    // shows it.
    void KeepStatusMessageToItsDocument();
    void ShowDockedBar(wxToolBar* bar, bool show);
    // The window's own commands: the bars, Options, Help > Index and the instrument imports.
    void RegisterOwnCommands();
    void SetIndicators(const std::vector<int>& panes);
    // The panes' widths for the bar as wide as it is now (StatusPaneWidths).
    void FitPaneWidths();
    void ToggleScaleBar();
    void ToggleMainBar();
    void FillPanes();
    // Menu labels that follow the document ("Undo Move") are set while the menu is closed:
    // GTK sizes a menu as it opens and cuts a label that grows after that.
    void UpdateChangingLabels();

    wxToolBar* m_wndDock = nullptr;  // the frame's toolbar, holding the two below
    wxToolBar* m_wndToolBar = nullptr;
    wxToolBar* m_wndScaleBar = nullptr;
    std::vector<int> m_paneIds;     // ids of the fields after the message field
    std::vector<int> m_paneWanted;  // the widths their texts want
    std::function<void(const std::string&)> m_openFile;
    std::function<void(const std::string&)> m_openRecent;
    kvr::KvrRunState m_kvrRun;
    bool m_hasStatusMessage = false;
    const wxDocument* m_statusMessageDocument = nullptr;  // compared, never used
};

}  // namespace tarvex
