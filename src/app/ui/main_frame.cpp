#include "app/ui/main_frame.h"

#include <wx/aboutdlg.h>
#include <wx/menu.h>

namespace tarvex {

MainFrame::MainFrame(wxDocManager* manager, const wxString& title)
    : wxDocMDIParentFrame(manager, nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(1024, 720)) {
    auto* fileMenu = new wxMenu;
    fileMenu->Append(wxID_EXIT, "E&xit");
    auto* helpMenu = new wxMenu;
    helpMenu->Append(wxID_ABOUT, "&About Tarvex...");
    auto* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, "&File");
    menuBar->Append(helpMenu, "&Help");
    SetMenuBar(menuBar);
    CreateStatusBar();
    SetStatusText("Ready");

    Bind(wxEVT_MENU, &MainFrame::OnExit, this, wxID_EXIT);
    Bind(wxEVT_MENU, &MainFrame::OnAbout, this, wxID_ABOUT);
}

void MainFrame::OnExit(wxCommandEvent&) { Close(); }

void MainFrame::OnAbout(wxCommandEvent&) {
    wxAboutDialogInfo info;
    info.SetName("Tarvex");
    info.SetVersion(TARVEX_VERSION);
    info.SetDescription("Field survey data from magnetometers, gradiometers and resistivity "
                        "instruments: download, positions, editing, processing and export.");
    info.SetLicence("MIT");
    wxAboutBox(info, this);
}

}  // namespace tarvex
