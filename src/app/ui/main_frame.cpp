#include "app/ui/main_frame.h"

#include <wx/artprov.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <array>

#include "app/settings.h"
#include "app/ui/command_ids.h"

namespace tarvex {
namespace {

struct Tool {
    int id;  // 0: separator
    const char* menuText;
    const char* prompt;  // status prompt "\n" tool tip
    wxArtID art;
};

const std::array<Tool, 7> kMainTools = {{
    {cmd::kFileNew, "", "Download T430/431 survey\nImport T-430/431 data", wxART_NEW},
    {cmd::kFileOpen, "", "Open an existing document\nOpen", wxART_FILE_OPEN},
    {cmd::kFileSave, "", "Save the active document\nSave", wxART_FILE_SAVE},
    {0, "", "", wxART_MISSING_IMAGE},
    {cmd::kFilePrint, "", "Print the active document\nPrint", wxART_PRINT},
    {cmd::kAbout, "", "Display program information, version number and copyright\nAbout",
     wxART_INFORMATION},
    {cmd::kContextHelp, "", "Display help for clicked on buttons, menus and windows\nHelp",
     wxART_HELP},
}};

const std::array<Tool, 14> kScaleTools = {{
    {cmd::kZoomInXY, "Zoom &In  X and Y", "Zoom In in both directions\nZoom In  X and Y", wxART_PLUS},
    {cmd::kZoomOutXY, "Zoom &Out  X and Y", "Zoom Out in both directions\nZoom Out  X and Y", wxART_MINUS},
    {0, "", "", wxART_MISSING_IMAGE},
    {cmd::kZoomInX, "Zoom In &X", "Zoom In only in the X direction\nZoom In X", wxART_GO_FORWARD},
    {cmd::kZoomOutX, "Z&oom Out  X", "Zoom Out only in the X direction\nZoom Out  X", wxART_GO_BACK},
    {0, "", "", wxART_MISSING_IMAGE},
    {cmd::kZoomInY, "Zoom In  &Y", "Zoom In only in the Y direction\nZoom In  Y", wxART_GO_UP},
    {cmd::kZoomOutY, "Zoo&m Out Y", "Zoom Out only in the Y direction\nZoom Out Y", wxART_GO_DOWN},
    {cmd::kWindowZoom, "&Window Zoom", "Press left key and drag to zoom\nZoom In window", wxART_FIND},
    {0, "", "", wxART_MISSING_IMAGE},
    {cmd::kFitInWindow, "&Fit In Window", "The map will be scaled to fit in the window\nFit In Window",
     wxART_FULL_SCREEN},
    {cmd::kAlwaysFit, "&Always Fit In Window",
     "The map will always be scaled to fit in the window\nAlways Fit In Window", wxART_TICK_MARK},
    {0, "", "", wxART_MISSING_IMAGE},
    {cmd::kTrueCoordinates, "&True Map Coordinates",
     "Draw the map using the same scaling factor for X and Y\nTrue map coordinates", wxART_GOTO_FIRST},
}};

// The text that sizes each pane.
const char* PanePrototype(int id) {
    switch (id) {
        case cmd::kPaneLine: return "LN: 99999999999";
        case cmd::kPaneMark: return "MK: 99999999999";
        case cmd::kPaneX: return "X: -999999999.99";
        case cmd::kPaneY: return "Y: -999999999.99";
        case cmd::kPaneDateTime: return "07/15/95 12:45:36.000";
        case cmd::kPaneField: return "FIELD: -115000.000";
        case cmd::kPaneReading: return "READING  NUMBER: 4300000000000";
    }
    return "";
}

wxString StatusPrompt(const char* prompt) { return wxString(prompt).BeforeFirst('\n'); }
wxString ToolTip(const char* prompt) { return wxString(prompt).AfterFirst('\n'); }

template <std::size_t N>
void AddTools(wxToolBar* bar, const std::array<Tool, N>& tools) {
    for (const Tool& t : tools) {
        if (t.id == 0) {
            bar->AddSeparator();
            continue;
        }
        bar->AddTool(t.id, ToolTip(t.prompt), wxArtProvider::GetBitmap(t.art, wxART_TOOLBAR),
                     ToolTip(t.prompt), wxITEM_NORMAL);
        bar->SetToolLongHelp(t.id, StatusPrompt(t.prompt));
    }
}

// Commands whose subsystems are not in the program yet: shown, but disabled.
constexpr int kNotYetThere[] = {
    cmd::kImportT410, cmd::kImportT430, cmd::kImportAscii, cmd::kImportRbs, cmd::kFieldNotes,
    cmd::kInterpolateGpsWizard, cmd::kDestripeWizard, cmd::kBaseGpsWizard, cmd::kGpsDownloadWizard,
    cmd::kGpsSurveyWizard, cmd::kOptions, cmd::kBinaryToAscii, cmd::kExcess3ToAscii,
    cmd::kEm61ToAscii, cmd::kCompareLines, cmd::kSimulateKvr, cmd::kQuendaBinToAscii,
    cmd::kPathToUtm, cmd::kT440Converter, cmd::kSurferToKvr, cmd::kTipOfTheDay, cmd::kHelpIndex,
    cmd::kPdfManual, cmd::kKvrManual, cmd::kCheckForUpdates, cmd::kContextHelp, cmd::kZoomInXY,
    cmd::kZoomOutXY, cmd::kZoomInX, cmd::kZoomOutX, cmd::kZoomInY, cmd::kZoomOutY, cmd::kWindowZoom,
    cmd::kFitInWindow, cmd::kAlwaysFit, cmd::kTrueCoordinates,
};

}  // namespace

CMainFrame::CMainFrame(wxDocManager* manager, const wxString& title)
    : wxDocMDIParentFrame(manager, nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(1024, 720)) {
    SetMenuBar(BuildMenuBar());
    BuildToolBars();
    CreateStatusBar(1);
    EnsureTipOfTheDayItem();
    RefreshRecentFiles();
    DragAcceptFiles(true);

    Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& e) {
        EnsureTipOfTheDayItem();
        e.Skip();
    });
    Bind(wxEVT_DROP_FILES, [this](wxDropFilesEvent& e) {
        wxArrayString files;
        for (int i = 0; i < e.GetNumberOfFiles(); ++i) files.Add(e.GetFiles()[i]);
        OpenDroppedFiles(files);
    });
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_EXIT);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ToggleScaleBar(); }, cmd::kViewScaleToolbar);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ToggleMainBar(); }, cmd::kViewMainToolbar);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        GetStatusBar()->Show(!GetStatusBar()->IsShown());
        SendSizeEvent();
    }, cmd::kViewStatusBar);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(m_wndScaleBar->IsShown()); },
         cmd::kViewScaleToolbar);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(m_wndToolBar->IsShown()); },
         cmd::kViewMainToolbar);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(GetStatusBar()->IsShown()); },
         cmd::kViewStatusBar);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        wxCommandEvent manual(wxEVT_MENU, cmd::kPdfManual);
        ProcessWindowEvent(manual);
    }, cmd::kHelpIndex);
    for (int id : kNotYetThere)
        Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, id);
    Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
        const int index = e.GetId() - cmd::kRecentFileFirst;
        const auto& list = AppSettings().m_aRecentFiles;
        if (index >= 0 && index < static_cast<int>(list.size()) && m_openRecent)
            m_openRecent(list[index]);
    }, cmd::kRecentFileFirst, cmd::kRecentFileFirst + 9);
    Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
        FillPanes();
        e.Skip();
    });
}

wxMenuBar* CMainFrame::BuildMenuBar() {
    m_fileMenu = new wxMenu;
    m_fileMenu->Append(cmd::kFileNew, "&New\tCtrl+N", "Download T430/431 survey");
    m_fileMenu->Append(cmd::kFileOpen, "&Open...\tCtrl+O", "Open an existing document");
    m_fileMenu->Append(cmd::kFileSave, "&Save\tCtrl+S", "Save the active document");
    m_fileMenu->Append(cmd::kFileSaveAs, "Save &As...", "Save the active document with a new name");
    m_fileMenu->AppendSeparator();
    m_fileMenu->Append(cmd::kImportT410, "I&mport T-410 Data\tCtrl+M");
    m_fileMenu->Append(cmd::kImportT430, "&Import T-430/431 Data");
    m_fileMenu->Append(cmd::kImportAscii, "Import &ASCII /T-420 Data\tCtrl+A");
    m_fileMenu->Append(cmd::kImportRbs, "Import &RBS data\tCtrl+R");
    m_fileMenu->Append(cmd::kFieldNotes, "Set T-430/431 field &notes....");
    m_fileMenu->AppendSeparator();
    m_fileMenu->Append(cmd::kInterpolateGpsWizard, "&Interpolate GPS wizard...");
    m_fileMenu->Append(cmd::kDestripeWizard, "&Destripe data wizard...");
    m_fileMenu->Append(cmd::kBaseGpsWizard, "Base station GPS wizard...");
    m_fileMenu->Append(cmd::kGpsDownloadWizard, "GPS data download wizard...");
    m_fileMenu->Append(cmd::kGpsSurveyWizard, "GPS Survey Wizard....");
    auto* utilities = new wxMenu;
    utilities->Append(cmd::kBinaryToAscii, "Binary 430/431 -> ASCII");
    utilities->Append(cmd::kExcess3ToAscii, "Excess3 ->ASCII");
    utilities->Append(cmd::kEm61ToAscii, "EM61MII ->ASCII");
    utilities->Append(cmd::kQuendaBinToAscii, "Quenda BIN->ASCII");
    utilities->Append(cmd::kT440Converter, "t-440 STN converter...");
    utilities->Append(cmd::kPathToUtm, "Path coordinates->UTM");
    utilities->Append(cmd::kCompareLines, "Compare lines...");
    utilities->Append(cmd::kSimulateKvr, "Simulate KVR data...");
    m_fileMenu->AppendSubMenu(utilities, "&Utilities");
    m_fileMenu->Append(cmd::kOptions, "Options...");
    m_fileMenu->AppendSeparator();
    m_fileMenu->Append(cmd::kFilePrint, "&Print...\tCtrl+P", "Print the active document");
    m_fileMenu->Append(cmd::kPrintSetup, "P&rint Setup...");
    m_fileMenu->AppendSeparator();
    m_recentInsertAt = m_fileMenu->GetMenuItemCount();
    m_fileMenu->Append(wxID_EXIT, "E&xit");

    auto* view = new wxMenu;
    view->AppendCheckItem(cmd::kViewMainToolbar, "&Main Toolbar", "Show or hide the toolbar");
    view->AppendCheckItem(cmd::kViewScaleToolbar, "S&cale Toolbar",
                          StatusPrompt("Show or hide the scale toolbar\nToggle Scale ToolBar"));
    view->AppendCheckItem(cmd::kViewStatusBar, "&Status Bar", "Show or hide the status bar");

    auto* scale = new wxMenu;
    for (const Tool& t : kScaleTools)
        if (t.id == 0) scale->AppendSeparator();
        else scale->Append(t.id, t.menuText, StatusPrompt(t.prompt));

    auto* kvr = new wxMenu;
    kvr->Append(cmd::kSurferToKvr, "&Import SURFER file to KVR");

    auto* help = new wxMenu;
    help->Append(cmd::kHelpIndex, "&Index");
    help->Append(cmd::kPdfManual, "PDF manual");
    help->Append(cmd::kKvrManual, "KVR manual");
    help->Append(cmd::kCheckForUpdates, "Check for updates...");
    help->AppendSeparator();
    help->Append(cmd::kAbout, "&About Tarvex...");

    auto* bar = new wxMenuBar;
    bar->Append(m_fileMenu, "&File");
    bar->Append(view, "&View");
    bar->Append(scale, "S&cale");
    bar->Append(kvr, "&KVR Tools");
    bar->Append(help, "&Help");
    return bar;
}

void CMainFrame::BuildToolBars() {
    m_wndToolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
    AddTools(m_wndToolBar, kMainTools);
    // The scale bar sits right of the main bar, inside it, so that it can be hidden alone.
    m_wndScaleBar = new wxToolBar(m_wndToolBar, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTB_HORIZONTAL | wxTB_FLAT);
    AddTools(m_wndScaleBar, kScaleTools);
    m_wndScaleBar->Realize();
    // The main bar lays its controls out by their given size; without one the scale bar
    // would fall into the overflow menu.
    m_wndScaleBar->SetInitialSize(m_wndScaleBar->GetBestSize());
    m_wndToolBar->AddControl(m_wndScaleBar);
    m_wndToolBar->Realize();
}

void CMainFrame::ToggleScaleBar() {
    m_wndScaleBar->Show(!m_wndScaleBar->IsShown());
    m_wndToolBar->Realize();
    SendSizeEvent();
}

void CMainFrame::ToggleMainBar() {
    m_wndToolBar->Show(!m_wndToolBar->IsShown());
    SendSizeEvent();
}

void CMainFrame::SetReadingIndicators() {
    SetIndicators({cmd::kPaneReading, cmd::kPaneField, cmd::kPaneDateTime});
}

void CMainFrame::SetMapIndicators() {
    SetIndicators({cmd::kPaneDateTime, cmd::kPaneLine, cmd::kPaneMark, cmd::kPaneX, cmd::kPaneY});
}

void CMainFrame::SetAllIndicators() {
    SetIndicators({cmd::kPaneLine, cmd::kPaneMark, cmd::kPaneX, cmd::kPaneY, cmd::kPaneDateTime,
                   cmd::kPaneField, cmd::kPaneReading});
}

void CMainFrame::SetIndicators(const std::vector<int>& panes) {
    if (panes == m_paneIds) return;
    m_paneIds = panes;
    wxStatusBar* bar = GetStatusBar();
    std::vector<int> widths{-1};
    for (int id : panes) widths.push_back(bar->GetTextExtent(PanePrototype(id)).GetWidth() + 12);
    bar->SetFieldsCount(static_cast<int>(widths.size()), widths.data());
    for (std::size_t i = 1; i < widths.size(); ++i) bar->SetStatusText("", static_cast<int>(i));
}

void CMainFrame::FillPanes() {
    wxStatusBar* bar = GetStatusBar();
    if (!bar || m_paneIds.empty()) return;
    wxView* view = m_docManager ? m_docManager->GetCurrentView() : nullptr;
    auto* source = dynamic_cast<IStatusPaneSource*>(view);
    for (std::size_t i = 0; i < m_paneIds.size(); ++i) {
        wxString text;
        if (!source || !source->StatusPaneText(m_paneIds[i], text)) text.clear();
        if (bar->GetStatusText(static_cast<int>(i + 1)) != text)
            bar->SetStatusText(text, static_cast<int>(i + 1));
    }
}

void CMainFrame::EnsureTipOfTheDayItem() {
    wxMenuBar* bar = GetMenuBar();
    if (!bar) return;
    wxMenu* help = nullptr;
    for (std::size_t i = 0; i < bar->GetMenuCount(); ++i)
        if (bar->GetMenuLabel(i) == "&Help") help = bar->GetMenu(i);
    if (!help) {
        help = new wxMenu;
        help->Append(cmd::kTipOfTheDay, "Ti&p of the Day...");
        bar->Append(help, "&Help");
        return;
    }
    if (help->GetMenuItemCount() > 0 && help->FindItemByPosition(0)->GetItemLabel() == "Ti&p of the Day...")
        return;
    help->Insert(0, wxID_SEPARATOR, "");
    help->Insert(0, cmd::kTipOfTheDay, "Ti&p of the Day...");
}

void CMainFrame::OpenDroppedFiles(const wxArrayString& files) {
    Raise();
    for (const wxString& file : files)
        if (m_openFile) m_openFile(file.utf8_string());
}

void CMainFrame::RefreshRecentFiles() {
    for (int i = 0; i < m_recentShown; ++i) m_fileMenu->Destroy(cmd::kRecentFileFirst + i);
    if (m_recentShown > 0) m_fileMenu->Destroy(m_fileMenu->FindItemByPosition(m_recentInsertAt));
    const auto& list = AppSettings().m_aRecentFiles;
    m_recentShown = static_cast<int>(std::min<std::size_t>(list.size(), 10));
    for (int i = 0; i < m_recentShown; ++i)
        m_fileMenu->Insert(m_recentInsertAt + i, cmd::kRecentFileFirst + i,
                           wxString::Format("&%d %s", (i + 1) % 10, wxString::FromUTF8(list[i])));
    if (m_recentShown > 0) m_fileMenu->InsertSeparator(m_recentInsertAt + m_recentShown);
}

}  // namespace tarvex
