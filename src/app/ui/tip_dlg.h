// "Tip of the Day": one tip from the tips file, "&Next Tip" for the following one, and the
// start-up choice. "&Close" stores the choice, Escape stores nothing; where the next dialog
// continues in the file is stored when the dialog goes.
#pragma once

#include <filesystem>

#include <wx/dialog.h>

#include "app/tips/tips_reader.h"

class wxButton;
class wxCheckBox;
class wxPanel;
class wxStaticText;

namespace tarvex {

class CTipDlg : public wxDialog {
public:
    // The program's tips file and settings file by default.
    explicit CTipDlg(wxWindow* parent);
    CTipDlg(wxWindow* parent, const std::filesystem::path& tipsFile,
            const std::filesystem::path& iniFile);

    bool m_bStartup = true;  // "&Show Tips on StartUp"

    wxCheckBox* m_startup = nullptr;
    wxStaticText* m_tip = nullptr;
    wxButton* m_next = nullptr;
    wxPanel* m_frame = nullptr;  // the painted area: picture, "Did you know...", the tip

    void OnNextTip();

private:
    void Build();
    void ShowTip();
    void ReportError();

    TipProfileStore m_store;
    TipsReader m_reader;
};

// The start-up tip, shown when the splash's time is up: only while the command line keeps
// the splash on and the user has not switched tips off.
void ShowTipAtStartup(wxWindow* parent, bool splashSwitch);

}  // namespace tarvex
