// "Create KVR synthetic data set": the sheet whose five pages set up a synthetic towed
// gradiometer survey and whose last page makes it. The sheet keeps its values in the
// program's settings at every run and when it closes, however it closes.
#pragma once

#include <string>

#include <wx/propdlg.h>

class wxFrame;

namespace tarvex {

struct KvrSettings;
class CKvrProfileDataPage;
class CKvrBaseStationPage;
class CKvrSimTimePage;
class CKvrSpeedPage;
class CKvrSimExecutePage;

class CKVRSimulateSheet : public wxPropertySheetDialog {
public:
    CKVRSimulateSheet(wxWindow* parent, const wxString& caption, KvrSettings& settings);
    ~CKVRSimulateSheet() override;

    void LoadSettings();
    // Pages to settings; false (with the page's message shown) when a value is refused.
    bool StoreSettings();
    // The run of the Execute page's button.
    void CreateDataSet();
    // What the run reports: pumps pending events so the sheet stays live, shows the
    // percentage and status, and answers whether Cancel was pressed.
    int ReportSimulationProgress(int percent, const std::string& status);
    bool Running() const { return m_running; }

    CKvrProfileDataPage* m_profile = nullptr;
    CKvrBaseStationPage* m_base = nullptr;
    CKvrSimTimePage* m_time = nullptr;
    CKvrSpeedPage* m_speed = nullptr;
    CKvrSimExecutePage* m_execute = nullptr;

private:
    void OnCreateFile();
    void OnOk(wxCommandEvent& event);

    KvrSettings& m_settings;
    bool m_running = false;
    bool m_cancel = false;
};

// Binds File > Utilities > "Simulate KVR data..." on the main window.
void InstallSimulateKvrCommand(wxFrame& frame);

}  // namespace tarvex
