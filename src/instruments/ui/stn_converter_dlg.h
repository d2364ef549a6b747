// "T-440 STN converter": picks a T-440 survey and the station file to write, and runs the
// conversion with a record count and a Cancel that works while it runs.
#pragma once

#include <string>

#include <wx/dialog.h>

class wxButton;
class wxFrame;
class wxStaticText;
class wxTextCtrl;

namespace tarvex {

// The survey file's filter, in each letter case the set's files are written in.
inline constexpr const char* kT440SurveyFilter =
    "Survey files (*.Survey)|*.Survey;*.survey;*.SURVEY|All Files (*.*)|*";

class CStnConverterDlg : public wxDialog {
public:
    enum : int {
        kIdSurvey = 29024,
        kIdOutput = 29001,
        kIdBrowseSurvey = 1768,
        kIdBrowseOutput = 1769,
        kIdRecord = 1770,
    };
    explicit CStnConverterDlg(wxWindow* parent);

    std::string m_strSurveyPath;
    std::string m_strOutputPath;
    bool m_bRunning = false;
    bool m_bCancel = false;
    int m_nRecords = 0;

    // The conversion as Convert runs it.
    void OnConvert(wxCommandEvent& event);
    // Every 1000th record: stops on a pressed Cancel, else shows the count and lets the
    // window take its clicks.
    int Hook(int record);

private:
    void OnClose(wxCommandEvent& event);
    void OnBrowseSurvey(wxCommandEvent& event);
    void OnBrowseOutput(wxCommandEvent& event);

    wxTextCtrl* m_survey;
    wxTextCtrl* m_output;
    wxButton* m_convert;
    wxButton* m_close;
    wxStaticText* m_record;
};

// File > Utilities > t-440 STN converter on the main window.
void InstallT440ConverterCommand(wxFrame& frame);

}  // namespace tarvex
