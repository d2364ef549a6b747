// "About Tarvex2000": the version, free memory and disk space, and the update-check
// choice with its "Check for updates now !" button.
#pragma once

#include <functional>
#include <string>

#include <wx/dialog.h>

class wxButton;
class wxChoice;
class wxStaticText;

namespace tarvex {

struct AboutFacts {
    std::string version;  // "Version …"
    std::string memory;   // "Physical memory available: …"
    std::string disk;     // "Disk space available: …"
};

// Measured now: the build's version, MemAvailable, the current folder's file system.
AboutFacts MeasureAboutFacts();

class CAboutDlg : public wxDialog {
public:
    // `checkNow` runs the update check; by then the choice is stored.
    CAboutDlg(wxWindow* parent, int checkType, const AboutFacts& facts,
              std::function<void(int)> checkNow);

    // The choice shown in the combo box; the type given when none is selected.
    int CheckType() const;

    wxChoice* m_combo = nullptr;
    wxButton* m_btnCheckNow = nullptr;
    wxStaticText *m_version = nullptr, *m_memory = nullptr, *m_disk = nullptr;

private:
    void EnableCheckNow();

    int m_nCheckType;
    std::function<void(int)> m_checkNow;
};

// Help > "About Tarvex...": shows the box and, however it is closed, keeps the choice.
void RunAboutBox(wxWindow* parent, const AboutFacts& facts, std::function<void()> checkForUpdates);

}  // namespace tarvex
