// The T-410 dialogs: "T-410 Download Setup" (port, speed, file), "410 Survey Information "
// (the survey kind and its year, asked when a T-410 file is opened) and the date question
// for a file whose day numbers are zero.
#pragma once

#include <memory>
#include <string>

#include <wx/datetime.h>
#include <wx/dialog.h>

#include "instruments/serial/t410_download.h"

class wxChoice;
class wxTextCtrl;

namespace tarvex {

class PortChoice;

class CDownloadSetup410 : public wxDialog {
public:
    enum : int {
        kIdPort = 1196,
        kIdBaud = 1197,
        kIdDownloadNow = 1207,
        kIdPath = 1258,
        kIdBrowse = 1259
    };

    // Shows the setup's values; DOWNLOAD NOW (returns kIdDownloadNow) takes them back.
    CDownloadSetup410(wxWindow* parent, const T410DownloadSetup& setup);
    ~CDownloadSetup410() override;

    T410DownloadSetup m_setup;
    int m_browsed = 0;  // the name came from BROWSE

    void Browse();
    void DownloadNow();

private:
    wxChoice* m_port = nullptr;
    wxChoice* m_baud = nullptr;
    wxTextCtrl* m_path = nullptr;
    std::unique_ptr<PortChoice> m_ports;
};

class C410InfoAsk : public wxDialog {
public:
    enum : int { kIdSurveyType = 1223, kIdYear = 1224, kIdOk = 1225 };
    static constexpr int kFirstYear = 1994, kLastYear = 3000;

    explicit C410InfoAsk(wxWindow* parent);
    bool TransferDataToWindow() override;
    // False (with a message naming the year field) when the year is not a whole number in
    // 1994-3000.
    bool TransferDataFromWindow() override;

    int m_nSurveyType = -1;
    int m_nYear = 0;  // full year
};

class C410ZeroDayDlg : public wxDialog {
public:
    enum : int { kIdDate = 1626 };

    C410ZeroDayDlg(wxWindow* parent, const wxDateTime& date);
    bool TransferDataFromWindow() override;

    wxDateTime m_date;
};

// Puts the T-410 opener's questions (survey information and date) on these dialogs.
void InstallT410Questions();

}  // namespace tarvex
