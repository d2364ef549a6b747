#include "app/ui/main_frame.h"

#include <algorithm>
#include <array>

#include <wx/accel.h>
#include <wx/artprov.h>
#include <wx/docview.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "app/ui/menus.h"
#include "app/ui/status_bar_in_turn.h"
#include "app/ui/status_pane_widths.h"
#include "gui/command_ids.h"
#include "gui/frame_commands.h"
#include "instruments/download_commands.h"
#include "positioning/ui/options_sheet.h"
#include "settings/shell_settings.h"
#include "views/map/ui/scale_commands.h"

namespace tarvex {
namespace {

struct Tool {
    int id;              // 0: separator
    const char* prompt;  // status prompt "\n" tool tip
    wxArtID art;
};

const std::array<Tool, 7> kMainTools = {{
    {cmd::kFileNew, "Download T430/431 survey\nImport T-430/431 data", wxART_NEW},
    {cmd::kFileOpen, "Open an existing document\nOpen", wxART_FILE_OPEN},
    {cmd::kFileSave, "Save the active document\nSave", wxART_FILE_SAVE},
    {0, "", wxART_MISSING_IMAGE},
    {cmd::kFilePrint, "Print the active document\nPrint", wxART_PRINT},
    {cmd::kAbout, "Display program information, version number and copyright\nAbout",
     wxART_INFORMATION},
    {cmd::kContextHelp, "Display help for clicked on buttons, menus and windows\nHelp", wxART_HELP},
}};

// Theme icons of the scale toolbar, by command.
wxArtID ScaleArt(int id) {
    switch (id) {
        case cmd::kZoomInXY:
            return wxART_PLUS;
        case cmd::kZoomOutXY:
            return wxART_MINUS;
        case cmd::kZoomInX:
            return wxART_GO_FORWARD;
        case cmd::kZoomOutX:
            return wxART_GO_BACK;
        case cmd::kZoomInY:
            return wxART_GO_UP;
        case cmd::kZoomOutY:
            return wxART_GO_DOWN;
        case cmd::kWindowZoom:
            return wxART_FIND;
        case cmd::kFitInWindow:
            return wxART_FULL_SCREEN;
        case cmd::kAlwaysFit:
            return wxART_TICK_MARK;
        case cmd::kTrueCoordinates:
            return wxART_GOTO_FIRST;
    }
    return wxART_MISSING_IMAGE;
}

// The longest texts each pane is given, in the formats of the windows that fill it: the
// map's (a line or mark of any number, a local grid in metres, degrees with eight decimals,
// a time with milliseconds), the contour window's (a point with eight decimals), the
// profile's and its spectrum's (a frequency and its period). Digits are as wide as each
// other in the status bar's fonts, so a row of nines stands for any number.
std::vector<const char*> PaneLongestTexts(int id) {
    switch (id) {
        case cmd::kPaneLine:
            return {"LN: -2147483648"};
        case cmd::kPaneMark:
            return {"MK: -2147483648"};
        case cmd::kPaneX:
            return {"X: -999999999.99", "X: -179.99999999", "X: -99999999.99999999"};
        case cmd::kPaneY:
            return {"Y: -999999999.99", "Y: -89.99999999", "Y: -99999999.99999999"};
        case cmd::kPaneDateTime:
            return {"07/15/95 12:45:36.999", "9.999e-99/2147483647"};
        case cmd::kPaneField:
            return {"FIELD: -2147483.648", "FIELD: -115000.000"};
        case cmd::kPaneReading:
            return {"READING  NUMBER: 4300000000000", "Reading Number: -2147483648"};
    }
    return {};
}

wxString StatusPrompt(const char* prompt) { return wxString(prompt).BeforeFirst('\n'); }
wxString ToolTip(const char* prompt) { return wxString(prompt).AfterFirst('\n'); }

template <typename Tools>
void AddTools(wxToolBar* bar, const Tools& tools) {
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

// The frame's one toolbar is a dock that holds the main and the scale toolbar side by side,
// so that each can be hidden on its own.
wxToolBar* AddDockedBar(wxToolBar* dock, const std::vector<Tool>& tools) {
    auto* bar = new wxToolBar(dock, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTB_HORIZONTAL | wxTB_FLAT);
    AddTools(bar, tools);
    bar->Realize();
    // The dock lays its controls out by their given size; without one a bar would fall
    // into the overflow menu.
    bar->SetInitialSize(bar->GetBestSize());
    dock->AddControl(bar);
    return bar;
}

// Commands whose subsystems are not in the program yet: shown, but disabled. The work that
// builds a command takes its id off this list. The scale ids are here only as the fallback
// for windows whose view has no zoom tools (and for the main window without a document).
constexpr int kNotYetThere[] = {
    cmd::kContextHelp,
    // Fallback only.
    cmd::kZoomInXY,
    cmd::kZoomOutXY,
    cmd::kZoomInX,
    cmd::kZoomOutX,
    cmd::kZoomInY,
    cmd::kZoomOutY,
    cmd::kWindowZoom,
    cmd::kFitInWindow,
    cmd::kAlwaysFit,
    cmd::kTrueCoordinates,
};

// The room under the bars for the document windows and their tab strip, in pixels at the
// normal text size.
constexpr int kLeastClientHeight = 120;

}  // namespace

std::span<const int> NotYetThereCommands() { return kNotYetThere; }

CMainFrame::CMainFrame(wxDocManager* manager, const wxString& title)
    : wxDocMDIParentFrame(manager, nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(1024, 720)) {
    // Under a window manager wxGTK would hold the first Show back until the manager tells
    // the frame's border, after realising the window at a width of 2 pixels: GTK then lays
    // the toolbars and the tab strip out in that sliver and warns ("Negative content
    // width"), and a question asked by a file opened from the command line meanwhile finds
    // its parent unmapped and lands in the screen's corner. The frame is maximised, so the
    // border it would learn changes nothing: it is shown at once.
    m_deferShow = false;
    InstallCommandTable();
    RegisterOwnCommands();
    SetMenuBar(BuildMainMenuBar());
    BuildToolBars();
    CreateStatusBar(1);
    GetStatusBar()->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        FitPaneWidths();
        e.Skip();
    });
    // A window made lower than its bars and a document window's tab strip leaves GTK less
    // room than they need, and it warns at every layout ("Negative content height"); the
    // window keeps room for a small document window under its bars, whatever their heights.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        const int lowest = ClientToWindowSize(wxSize(-1, FromDIP(kLeastClientHeight))).y;
        if (GetMinSize().y != lowest) SetMinSize(wxSize(-1, lowest));
        e.Skip();
    });
    DragAcceptFiles(true);
    // Ctrl+Z takes back the last edit of the active window, as in every desktop program; the
    // Edit menu's text stays as it is. Set here, above every document window, the key works
    // wherever the focus is, and it runs the command only while the item is enabled.
    wxAcceleratorEntry undo(wxACCEL_CTRL, 'Z', cmd::kEditUndo);
    SetAcceleratorTable(wxAcceleratorTable(1, &undo));

    Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& e) {
        EnsureTipOfTheDayItem();
        e.Skip();
    });
    Bind(wxEVT_DROP_FILES, [this](wxDropFilesEvent& e) {
        wxArrayString files;
        for (int i = 0; i < e.GetNumberOfFiles(); ++i) files.Add(e.GetFiles()[i]);
        OpenDroppedFiles(files);
    });
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_EXIT);
    for (int id : kNotYetThere)
        Bind(
            wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, id);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& e) {
            const int index = e.GetId() - cmd::kRecentFileFirst;
            const auto& list = AppShellSettings().m_aRecentFiles;
            if (index >= 0 && index < static_cast<int>(list.size()) && m_openRecent)
                m_openRecent(list[index]);
        },
        cmd::kRecentFileFirst, cmd::kRecentFileFirst + 9);
    Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
        KeepStatusMessageToItsDocument();
        FillPanes();
        UpdateChangingLabels();
        e.Skip();
    });
    wxEvtHandler::AddFilter(this);
}

void CMainFrame::BuildToolBars() {
    m_wndDock = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
    m_wndToolBar = AddDockedBar(m_wndDock, std::vector<Tool>(kMainTools.begin(), kMainTools.end()));
    std::vector<Tool> scaleTools;
    for (const ScaleCommand& c : ScaleCommands())
        scaleTools.push_back({c.id, c.prompt, ScaleArt(c.id)});
    m_wndScaleBar = AddDockedBar(m_wndDock, scaleTools);
    m_wndDock->Realize();
}

void CMainFrame::RegisterOwnCommands() {
    const auto own = [](const char* slot, const char* text, int order, bool check = false) {
        return std::vector<MenuPlace>{EveryWindowItem(slot, text, order, check)};
    };
    using O = CommandOwner;
    RegisterFrameCommand(*this, {cmd::kViewMainToolbar,
                                 own(slot::kView, "&Main Toolbar", 0, true),
                                 [this] { ToggleMainBar(); },
                                 {},
                                 [this] { return m_wndToolBar->IsShown(); },
                                 O::MainFrame});
    RegisterFrameCommand(*this, {cmd::kViewScaleToolbar,
                                 own(slot::kView, "S&cale Toolbar", 1, true),
                                 [this] { ToggleScaleBar(); },
                                 {},
                                 [this] { return m_wndScaleBar->IsShown(); },
                                 O::MainFrame});
    RegisterFrameCommand(*this, {cmd::kViewStatusBar,
                                 own(slot::kView, "&Status Bar", 2, true),
                                 [this] {
                                     GetStatusBar()->Show(!GetStatusBar()->IsShown());
                                     SendSizeEvent();
                                 },
                                 {},
                                 [this] { return GetStatusBar()->IsShown(); },
                                 O::MainFrame});
    RegisterFrameCommand(*this, {cmd::kHelpIndex,
                                 own(slot::kHelp, "&Index", 0),
                                 [this] {
                                     wxCommandEvent manual(wxEVT_MENU, cmd::kPdfManual);
                                     ProcessWindowEvent(manual);
                                 },
                                 {},
                                 {},
                                 O::MainFrame});
    RegisterFrameCommand(*this, {cmd::kOptions, own(slot::kFileOptions, "Options...", 0),
                                 [this] { ShowOptionsSheet(this); }});
    // The instrument downloads are enabled once their commands are in the program.
    using Slot = std::function<void()> DownloadCommandSlots::*;
    const std::tuple<int, Slot, const char*> downloads[] = {
        {cmd::kImportT410, &DownloadCommandSlots::downloadT410Data, "I&mport T-410 Data\tCtrl+M"},
        {cmd::kImportT430, &DownloadCommandSlots::downloadT430Data,
         "&Import T-430/431 Data\tCtrl+N"},
        {cmd::kImportAscii, &DownloadCommandSlots::downloadAsciiData,
         "Import &ASCII /T-420 Data\tCtrl+A"},
        {cmd::kImportRbs, &DownloadCommandSlots::importRbsData, "Import &RBS data\tCtrl+R"},
    };
    int order = 0;
    for (const auto& [id, slot, text] : downloads)
        RegisterFrameCommand(*this,
                             {id, own(slot::kFileImports, text, order++),
                              [slot] {
                                  if (const auto& command = DownloadCommands().*slot) command();
                              },
                              [slot] { return static_cast<bool>(DownloadCommands().*slot); }});
}

void CMainFrame::RebuildMenuBar() {
    wxMenuBar* old = GetMenuBar();
    SetMenuBar(BuildMainMenuBar());
    delete old;
    RefreshRecentFiles();
}

void CMainFrame::ToggleScaleBar() { ShowDockedBar(m_wndScaleBar, !m_wndScaleBar->IsShown()); }

void CMainFrame::ToggleMainBar() { ShowDockedBar(m_wndToolBar, !m_wndToolBar->IsShown()); }

void CMainFrame::ShowDockedBar(wxToolBar* bar, bool show) {
    bar->Show(show);
    m_wndDock->Show(m_wndToolBar->IsShown() || m_wndScaleBar->IsShown());
    m_wndDock->Realize();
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

CMainFrame::~CMainFrame() { wxEvtHandler::RemoveFilter(this); }

void CMainFrame::ShowStatusMessage(const wxString& text) {
    if (!GetStatusBar()) return;
    SetStatusText(text, 0);
    m_hasStatusMessage = true;
    m_statusMessageDocument = m_docManager ? m_docManager->GetCurrentDocument() : nullptr;
}

void CMainFrame::ForgetStatusMessage() {
    if (!m_hasStatusMessage) return;
    m_hasStatusMessage = false;
    m_statusMessageDocument = nullptr;
    m_oldStatusText.clear();
    if (GetStatusBar()) SetStatusText("", 0);
}

void CMainFrame::KeepStatusMessageToItsDocument() {
    const wxDocument* now = m_docManager ? m_docManager->GetCurrentDocument() : nullptr;
    if (m_hasStatusMessage && now != m_statusMessageDocument) ForgetStatusMessage();
}

int CMainFrame::FilterEvent(wxEvent& event) {
    if (m_hasStatusMessage && event.GetEventType() == wxEVT_MENU) ForgetStatusMessage();
    return Event_Skip;
}

void CMainFrame::SetIndicators(const std::vector<int>& panes) {
    if (panes == m_paneIds) return;
    m_paneIds = panes;
    wxStatusBar* bar = GetStatusBar();
    // Room for the text and the bar's margins and borders on either side of it.
    const int margins = 4 * bar->GetBorderX() + 12;
    std::vector<int> widths{-1};
    for (int id : panes) {
        int text = 0;
        for (const char* longest : PaneLongestTexts(id))
            text = std::max(text, bar->GetTextExtent(longest).GetWidth());
        widths.push_back(text + margins);
    }
    // The last pane shares its room with the size grip, a square as high as the bar.
    if (!panes.empty()) widths.back() += std::max(bar->GetSize().y, bar->GetBestSize().y);
    m_paneWanted.assign(widths.begin() + 1, widths.end());
    bar->SetFieldsCount(static_cast<int>(widths.size()));
    FitPaneWidths();
    for (std::size_t i = 1; i < widths.size(); ++i) bar->SetStatusText("", static_cast<int>(i));
}

wxStatusBar* CMainFrame::OnCreateStatusBar(int number, long, wxWindowID, const wxString&) {
    auto* bar = new StatusBarInTurn(this);
    bar->SetFieldsCount(number);
    return bar;
}

void CMainFrame::FitPaneWidths() {
    wxStatusBar* bar = GetStatusBar();
    if (!bar || bar->GetFieldsCount() != static_cast<int>(m_paneWanted.size()) + 1) return;
    // What the fields may take: the bar less its borders and the gaps between the fields.
    const int room = bar->GetClientSize().x - 2 * bar->GetBorderX() -
                     static_cast<int>(m_paneWanted.size() + 1) * 2 * bar->GetBorderX();
    const std::vector<int> widths = StatusPaneWidths(m_paneWanted, room);
    bar->SetStatusWidths(static_cast<int>(widths.size()), widths.data());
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

void CMainFrame::UpdateChangingLabels() {
    if (!m_docManager) return;
    for (wxDocument* doc : m_docManager->GetDocumentsVector())
        for (wxView* view : doc->GetViewsVector()) {
            auto* child = wxDynamicCast(view->GetFrame(), wxMDIChildFrame);
            wxMenuBar* bar = child ? child->GetMenuBar() : nullptr;
            for (std::size_t i = 0; bar && i < bar->GetMenuCount(); ++i)
                if (bar->GetMenuLabelText(i) == "Edit")
                    bar->GetMenu(i)->UpdateUI(child->GetEventHandler());
        }
}

void CMainFrame::EnsureTipOfTheDayItem() {
    if (wxMenuBar* bar = GetMenuBar()) tarvex::EnsureTipOfTheDayItem(*bar);
}

void CMainFrame::OpenDroppedFiles(const wxArrayString& files) {
    Raise();
    for (const wxString& file : files)
        if (m_openFile) m_openFile(file.utf8_string());
}

void CMainFrame::RefreshRecentFiles() {
    // Every menu bar shows the list: the main window's and those of the document windows.
    std::vector<wxMenuBar*> bars{GetMenuBar()};
    if (m_docManager)
        for (wxDocument* doc : m_docManager->GetDocumentsVector())
            for (wxView* view : doc->GetViewsVector())
                if (auto* child = wxDynamicCast(view->GetFrame(), wxMDIChildFrame))
                    bars.push_back(child->GetMenuBar());
    for (wxMenuBar* bar : bars)
        if (wxMenu* file = bar ? FileMenuOf(*bar) : nullptr) FillRecentFiles(*file);
}

}  // namespace tarvex
