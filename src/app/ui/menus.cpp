#include "app/ui/menus.h"

#include <wx/menu.h>

#include <algorithm>

#include "app/settings.h"
#include "app/ui/command_ids.h"

namespace tarvex {
namespace {

constexpr const char* kTipText = "Ti&p of the Day...";

wxMenu* BuildFileMenu() {
    auto* file = new wxMenu;
    file->Append(cmd::kFileOpen, "&Open...\tCtrl+O", "Open an existing document");
    file->Append(cmd::kFileSave, "&Save\tCtrl+S", "Save the active document");
    file->Append(cmd::kFileSaveAs, "Save &As...", "Save the active document with a new name");
    file->AppendSeparator();
    file->Append(cmd::kImportT410, "I&mport T-410 Data\tCtrl+M");
    file->Append(cmd::kImportT430, "&Import T-430/431 Data\tCtrl+N");
    file->Append(cmd::kImportAscii, "Import &ASCII /T-420 Data\tCtrl+A");
    file->Append(cmd::kImportRbs, "Import &RBS data\tCtrl+R");
    file->Append(cmd::kFieldNotes, "Set T-430/431 field &notes....");
    file->AppendSeparator();
    file->Append(cmd::kInterpolateGpsWizard, "&Interpolate GPS wizard...");
    file->Append(cmd::kDestripeWizard, "&Destripe data wizard...");
    file->Append(cmd::kBaseGpsWizard, "Base station GPS wizard...");
    file->Append(cmd::kGpsDownloadWizard, "GPS data download wizard...");
    file->Append(cmd::kGpsSurveyWizard, "GPS Survey Wizard....");
    auto* utilities = new wxMenu;
    utilities->Append(cmd::kBinaryToAscii, "Binary 430/431 -> ASCII");
    utilities->Append(cmd::kExcess3ToAscii, "Excess3 ->ASCII");
    utilities->Append(cmd::kEm61ToAscii, "EM61MII ->ASCII");
    utilities->Append(cmd::kQuendaBinToAscii, "Quenda BIN->ASCII");
    utilities->Append(cmd::kT440Converter, "t-440 STN converter...");
    utilities->Append(cmd::kPathToUtm, "Path coordinates->UTM");
    utilities->Append(cmd::kCompareLines, "Compare lines...");
    utilities->Append(cmd::kSimulateKvr, "Simulate KVR data...");
    file->AppendSubMenu(utilities, "&Utilities");
    file->Append(cmd::kOptions, "Options...");
    file->AppendSeparator();
    file->Append(cmd::kFilePrint, "&Print...\tCtrl+P", "Print the active document");
    file->Append(cmd::kPrintSetup, "P&rint Setup...");
    file->AppendSeparator();
    file->Append(wxID_EXIT, "E&xit");
    FillRecentFiles(*file);
    return file;
}

wxMenu* BuildViewMenu() {
    auto* view = new wxMenu;
    view->AppendCheckItem(cmd::kViewMainToolbar, "&Main Toolbar", "Show or hide the toolbar");
    view->AppendCheckItem(cmd::kViewScaleToolbar, "S&cale Toolbar", "Show or hide the scale toolbar");
    view->AppendCheckItem(cmd::kViewStatusBar, "&Status Bar", "Show or hide the status bar");
    return view;
}

wxMenu* BuildScaleMenu() {
    auto* scale = new wxMenu;
    for (const ScaleCommand& item : ScaleCommands())
        if (item.id == 0) scale->AppendSeparator();
        else scale->Append(item.id, item.menuText, wxString(item.prompt).BeforeFirst('\n'));
    return scale;
}

// The commands of the KVR tool-chain stay reachable whichever window is active.
wxMenu* BuildKvrMenu() {
    auto* kvr = new wxMenu;
    kvr->Append(cmd::kSurferToKvr, "&Import SURFER file to KVR");
    return kvr;
}

wxMenu* BuildHelpMenu() {
    auto* help = new wxMenu;
    help->Append(cmd::kHelpIndex, "&Index");
    help->Append(cmd::kPdfManual, "PDF manual");
    help->Append(cmd::kKvrManual, "KVR manual");
    help->Append(cmd::kCheckForUpdates, "Check for updates...");
    help->AppendSeparator();
    help->Append(cmd::kAbout, "&About Tarvex...");
    return help;
}

// The menus every frame starts from; a document template adds its view's menus among them.
wxMenuBar* BuildCommonMenuBar() {
    auto* bar = new wxMenuBar;
    bar->Append(BuildFileMenu(), "&File");
    bar->Append(BuildViewMenu(), "&View");
    bar->Append(BuildScaleMenu(), "S&cale");
    bar->Append(BuildKvrMenu(), "&KVR Tools");
    bar->Append(BuildHelpMenu(), "&Help");
    return bar;
}

}  // namespace

const std::array<ScaleCommand, 14>& ScaleCommands() {
    static const std::array<ScaleCommand, 14> commands = {{
        {cmd::kZoomInXY, "Zoom &In  X and Y", "Zoom In in both directions\nZoom In  X and Y"},
        {cmd::kZoomOutXY, "Zoom &Out  X and Y", "Zoom Out in both directions\nZoom Out  X and Y"},
        {0, "", ""},
        {cmd::kZoomInX, "Zoom In &X", "Zoom In only in the X direction\nZoom In X"},
        {cmd::kZoomOutX, "Z&oom Out  X", "Zoom Out only in the X direction\nZoom Out  X"},
        {0, "", ""},
        {cmd::kZoomInY, "Zoom In  &Y", "Zoom In only in the Y direction\nZoom In  Y"},
        {cmd::kZoomOutY, "Zoo&m Out Y", "Zoom Out only in the Y direction\nZoom Out Y"},
        {cmd::kWindowZoom, "&Window Zoom", "Press left key and drag to zoom\nZoom In window"},
        {0, "", ""},
        {cmd::kFitInWindow, "&Fit In Window", "The map will be scaled to fit in the window\nFit In Window"},
        {cmd::kAlwaysFit, "&Always Fit In Window",
         "The map will always be scaled to fit in the window\nAlways Fit In Window"},
        {0, "", ""},
        {cmd::kTrueCoordinates, "&True Map Coordinates",
         "Draw the map using the same scaling factor for X and Y\nTrue map coordinates"},
    }};
    return commands;
}

wxMenuBar* BuildMainMenuBar() {
    wxMenuBar* bar = BuildCommonMenuBar();
    EnsureTipOfTheDayItem(*bar);
    return bar;
}

wxMenuBar* BuildTemplateMenuBar(int resourceId) {
    wxMenuBar* bar = BuildCommonMenuBar();
    if (TemplateMenuFiller()) TemplateMenuFiller()(resourceId, *bar);
    EnsureTipOfTheDayItem(*bar);
    return bar;
}

std::function<void(int, wxMenuBar&)>& TemplateMenuFiller() {
    static std::function<void(int, wxMenuBar&)> filler;
    return filler;
}

void EnsureTipOfTheDayItem(wxMenuBar& bar) {
    wxMenu* help = nullptr;
    for (std::size_t i = 0; i < bar.GetMenuCount(); ++i)
        if (bar.GetMenuLabel(i) == "&Help") help = bar.GetMenu(i);
    if (!help) {
        help = new wxMenu;
        help->Append(cmd::kTipOfTheDay, kTipText);
        bar.Append(help, "&Help");
        return;
    }
    if (help->GetMenuItemCount() > 0 && help->FindItemByPosition(0)->GetItemLabel() == kTipText)
        return;
    help->Insert(0, wxID_SEPARATOR, "");
    help->Insert(0, cmd::kTipOfTheDay, kTipText);
}

wxMenu* FileMenuOf(wxMenuBar& bar) {
    const int index = bar.FindMenu("&File");
    return index == wxNOT_FOUND ? nullptr : bar.GetMenu(static_cast<std::size_t>(index));
}

void FillRecentFiles(wxMenu& fileMenu) {
    bool hadEntries = false;
    for (int i = 0; i < 10; ++i)
        if (fileMenu.FindItem(cmd::kRecentFileFirst + i)) {
            fileMenu.Destroy(cmd::kRecentFileFirst + i);
            hadEntries = true;
        }
    std::size_t exitAt = 0;
    if (!fileMenu.FindChildItem(wxID_EXIT, &exitAt)) return;
    // The list's own separator sits just above Exit.
    if (hadEntries && exitAt > 0 && fileMenu.FindItemByPosition(exitAt - 1)->IsSeparator()) {
        fileMenu.Destroy(fileMenu.FindItemByPosition(exitAt - 1));
        --exitAt;
    }
    const auto& list = AppSettings().m_aRecentFiles;
    const std::size_t shown = std::min<std::size_t>(list.size(), 10);
    for (std::size_t i = 0; i < shown; ++i)
        fileMenu.Insert(exitAt + i, cmd::kRecentFileFirst + static_cast<int>(i),
                        wxString::Format("&%d %s", static_cast<int>((i + 1) % 10),
                                         wxString::FromUTF8(list[i])));
    if (shown > 0) fileMenu.InsertSeparator(exitAt + shown);
}

}  // namespace tarvex
