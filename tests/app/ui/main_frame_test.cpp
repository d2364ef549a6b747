// The main window with its menus, toolbars and status panes, driven by commands.
#include "app/ui/main_frame.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include "app/ui/doc_manager.h"
#include "app/ui/status_pane_widths.h"
#include "gui/command_ids.h"
#include "instruments/download_commands.h"
#include "model/document/survey_doc.h"
#include "platform/stderr_capture.h"
#include "settings/recent_files.h"
#include "settings/settings.h"
#include "support/ui/main_frame_fixture.h"
#include "support/ui/shown_whole.h"
#include "views/map/map_status_text.h"
#include "views/plots/grid/grid_nodes.h"
#include "views/plots/grid/pick_panes.h"
#include "views/plots/profile_text.h"

namespace tarvex {
namespace {

struct FrameFixture : test::MainFrameFixture {
    int CountTools(wxToolBar* bar) {
        int n = 0;
        for (size_t i = 0; i < bar->GetToolsCount(); ++i)
            if (!bar->GetToolByPos(static_cast<int>(i))->IsControl()) ++n;
        return n;
    }
    void Command(int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        frame->ProcessWindowEvent(e);
    }
};

TEST_F(FrameFixture, CaptionToolbarsAndStatusPanes) {
    EXPECT_EQ(frame->GetTitle(), "Tarvex");
    // The scale bar lives inside the main bar, as a control after its seven entries.
    EXPECT_EQ(CountTools(frame->mainToolBar()), 7);
    EXPECT_EQ(frame->mainToolBar()->GetToolShortHelp(cmd::kFileNew), "Import T-430/431 data");
    EXPECT_EQ(frame->mainToolBar()->GetToolLongHelp(cmd::kFileOpen), "Open an existing document");
    EXPECT_EQ(CountTools(frame->scaleToolBar()), 14);
    EXPECT_EQ(frame->scaleToolBar()->GetToolShortHelp(cmd::kWindowZoom), "Zoom In window");

    wxStatusBar* bar = frame->GetStatusBar();
    EXPECT_EQ(bar->GetFieldsCount(), 1);
    frame->SetMapIndicators();
    EXPECT_EQ(bar->GetFieldsCount(), 6);
    EXPECT_EQ(frame->paneIds(), (std::vector<int>{59146, 59142, 59143, 59144, 59145}));
    frame->SetReadingIndicators();
    EXPECT_EQ(frame->paneIds(), (std::vector<int>{59148, 59147, 59146}));
    frame->SetAllIndicators();
    EXPECT_EQ(bar->GetFieldsCount(), 8);
    for (int i = 1; i < 8; ++i) EXPECT_EQ(bar->GetStatusText(i), "") << i;
}

// The longest texts each pane is given by the windows that fill it, in their own formats:
// the map's (a local grid in metres, degrees with eight decimals, time with milliseconds),
// the contour window's (a picked point with eight decimals), the profile's and its spectrum's.
std::vector<std::pair<int, std::string>> LongestPaneTexts() {
    TPosition far;
    far.SetLine(std::numeric_limits<int>::min());
    far.SetMark(std::numeric_limits<int>::min());
    far.SetX(-999999999.99);
    far.SetY(-999999999.99);
    far.SetTime(0.999);
    MapHover hover;
    hover.position = far;
    hover.valid = true;
    MapTextDoc metres;
    metres.coordScale = 1;
    MapTextDoc degrees;
    degrees.geographic = true;
    degrees.coordScale = 1e7;
    const TrackerPanes onGrid = TrackerPositionPanes(far, metres);
    const TrackerPanes onGlobe = TrackerPointPanes({-1799999999, -899999999}, degrees);
    const SurveyDoc doc;
    const PickPaneTexts picked =
        PickPanes(GridNodes{}, 0, 0, true, {-9999999.99999999, -9999999.99999999}, doc, doc, 0);
    return {{cmd::kPaneLine, onGrid.line},
            {cmd::kPaneMark, onGrid.mark},
            {cmd::kPaneX, onGrid.x},
            {cmd::kPaneY, onGrid.y},
            {cmd::kPaneX, onGlobe.x},
            {cmd::kPaneY, onGlobe.y},
            {cmd::kPaneX, picked.x},
            {cmd::kPaneY, picked.y},
            {cmd::kPaneDateTime, MapPaneText(MapPane::DateTime, hover, metres)},
            {cmd::kPaneDateTime, FormatFrequencyPeriod(1.2345678e-9)},
            {cmd::kPaneField, FormatFieldValue(std::numeric_limits<int>::min())},
            {cmd::kPaneReading, FormatReadingNumber(std::numeric_limits<int>::max())}};
}

// Every window kind's panes show their longest texts whole, the last one beside the size
// grip included, in a window wide enough for them and the message pane.
TEST_F(FrameFixture, StatusPanesShowTheirLongestTextsWhole) {
    frame->Show();
    frame->SetSize(1800, 700);
    wxYield();
    wxStatusBar* bar = frame->GetStatusBar();
    // The panes keep the texts given here: no idle pass fills them from the (absent) view.
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    const std::vector<std::function<void()>> kinds{[this] { frame->SetMapIndicators(); },
                                                   [this] { frame->SetReadingIndicators(); },
                                                   [this] { frame->SetAllIndicators(); }};
    for (const auto& setKind : kinds) {
        setKind();
        const std::vector<int> panes = frame->paneIds();
        for (const auto& [id, text] : LongestPaneTexts()) {
            const auto at = std::find(panes.begin(), panes.end(), id);
            if (at == panes.end()) continue;
            const int field = static_cast<int>(at - panes.begin()) + 1;
            bar->SetStatusText(wxString::FromUTF8(text), field);
            EXPECT_EQ(test::CutStatusPanes(*bar), std::vector<std::string>{})
                << "pane " << field << " of " << panes.size();
            bar->SetStatusText("", field);
        }
    }
    wxIdleEvent::SetMode(wxIDLE_PROCESS_ALL);
}

// However narrow the window, every pane has room of its own: a pane of negative width
// cannot be drawn (the toolkit complains at each repaint) and would hide the messages.
TEST_F(FrameFixture, EveryStatusPaneKeepsRoomInANarrowWindow) {
    frame->Show();
    wxStatusBar* bar = frame->GetStatusBar();
    std::string complaints;
    std::mutex lock;
    StderrCapture capture;
    ASSERT_TRUE(capture.Start([&](const std::string& line) {
        const std::lock_guard<std::mutex> hold(lock);
        complaints += line + "\n";
    }));
    for (int width : {600, 1024}) {
        frame->SetSize(width, 500);
        for (int i = 0; i < 100 && bar->GetSize().x > width; ++i) {
            wxYield();
            wxMilliSleep(10);
        }
        ASSERT_LE(bar->GetSize().x, width);
        for (const auto& setKind : std::vector<std::function<void()>>{
                 [this] { frame->SetMapIndicators(); }, [this] { frame->SetAllIndicators(); }}) {
            setKind();
            frame->ShowStatusMessage("Exported to /data/site/line1.dat");
            wxYield();
            for (int field = 0; field < bar->GetFieldsCount(); ++field) {
                wxRect r;
                ASSERT_TRUE(bar->GetFieldRect(field, r));
                EXPECT_GT(r.width, 0) << "window " << width << ", pane " << field;
            }
            EXPECT_GE(bar->GetStatusText(0).size(), 1u);
        }
    }
    capture.Stop();
    EXPECT_EQ(complaints.find("Invalid rectangle"), std::string::npos) << complaints;
}

// A main window made lower than its bars and a tab strip keeps the room they need: GTK given
// less warns at every layout ("Negative content height", "gtk_box_gadget_distribute:
// assertion 'size >= 0' failed").
TEST_F(FrameFixture, AWindowMadeTooLowKeepsRoomForItsBars) {
    frame->Show();
    std::string complaints;
    std::mutex lock;
    StderrCapture capture;
    ASSERT_TRUE(capture.Start([&](const std::string& line) {
        const std::lock_guard<std::mutex> hold(lock);
        complaints += line + "\n";
    }));
    for (int height : {120, 60, 500}) {
        frame->SetSize(600, height);
        for (int i = 0; i < 30; ++i) {
            wxYield();
            wxMilliSleep(10);
        }
    }
    capture.Stop();
    EXPECT_EQ(complaints.find("Gtk-"), std::string::npos) << complaints;
    EXPECT_GE(frame->GetClientSize().y, frame->FromDIP(120));
}

TEST(StatusPaneWidths, TheMessagePaneTakesTheRestOrAQuarterAndTheOthersShare) {
    const struct {
        std::vector<int> wanted;
        int bar;
        std::vector<int> widths;
    } cases[] = {
        {{100, 200}, 1000, {-1, 100, 200}},   // room: the message pane takes the rest
        {{375, 375}, 1000, {-1, 375, 375}},   // a quarter left exactly
        {{400, 400}, 1000, {250, 375, 375}},  // too wide: shared in proportion
        {{100, 300}, 400, {100, 75, 225}},
        {{}, 800, {-1}},
        {{50}, 0, {0, 0}},  // no bar yet: nothing negative
    };
    for (const auto& c : cases) EXPECT_EQ(StatusPaneWidths(c.wanted, c.bar), c.widths) << c.bar;
}

TEST_F(FrameFixture, HelpMenuStartsWithOneTipOfTheDay) {
    for (int i = 0; i < 3; ++i) {
        wxMenuEvent open(wxEVT_MENU_OPEN, 0, nullptr);
        frame->ProcessWindowEvent(open);
    }
    wxMenuBar* bar = frame->GetMenuBar();
    wxMenu* help = bar->GetMenu(bar->FindMenu("Help"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->FindItemByPosition(0)->GetItemLabel(), "Ti&p of the Day...");
    EXPECT_EQ(help->FindItemByPosition(0)->GetId(), cmd::kTipOfTheDay);
    EXPECT_TRUE(help->FindItemByPosition(1)->IsSeparator());
    int tips = 0;
    for (wxMenuItem* item : help->GetMenuItems()) tips += item->GetId() == cmd::kTipOfTheDay;
    EXPECT_EQ(tips, 1);
}

TEST_F(FrameFixture, ViewMenuTogglesTheScaleToolbar) {
    frame->Show();
    EXPECT_TRUE(frame->scaleToolBar()->IsShown());
    Command(cmd::kViewScaleToolbar);
    EXPECT_FALSE(frame->scaleToolBar()->IsShown());
    Command(cmd::kViewScaleToolbar);
    EXPECT_TRUE(frame->scaleToolBar()->IsShown());
    // The two toggles are independent: hiding the main bar leaves the scale bar on screen.
    Command(cmd::kViewMainToolbar);
    EXPECT_FALSE(frame->mainToolBar()->IsShown());
    EXPECT_TRUE(frame->scaleToolBar()->IsShownOnScreen());
    wxUpdateUIEvent scaleTicked(cmd::kViewScaleToolbar);
    frame->ProcessWindowEvent(scaleTicked);
    EXPECT_TRUE(scaleTicked.GetChecked());
    Command(cmd::kViewScaleToolbar);
    EXPECT_FALSE(frame->GetToolBar()->IsShown());  // nothing left to show
    Command(cmd::kViewMainToolbar);
    EXPECT_TRUE(frame->mainToolBar()->IsShownOnScreen());
    EXPECT_FALSE(frame->scaleToolBar()->IsShown());
    Command(cmd::kViewStatusBar);
    EXPECT_FALSE(frame->GetStatusBar()->IsShown());
}

TEST_F(FrameFixture, DroppedFilesReachTheOpenerInOrder) {
    std::vector<std::string> opened;
    frame->SetFileOpener([&](const std::string& path) { opened.push_back(path); });
    wxArrayString files;
    files.Add("/data/b.stn");
    files.Add("/data/a.bin");
    files.Add("/data/missing folder");
    frame->OpenDroppedFiles(files);
    EXPECT_EQ(opened,
              (std::vector<std::string>{"/data/b.stn", "/data/a.bin", "/data/missing folder"}));
}

TEST_F(FrameFixture, RecentFilesAreTenMenuItemsOfTheirOwnIds) {
    std::vector<std::string> opened;
    frame->SetRecentFileOpener([&](const std::string& path) { opened.push_back(path); });
    SetRecentFilesListener([this] { frame->RefreshRecentFiles(); });
    for (int i = 1; i <= 11; ++i) AddRecentFile("/data/f" + std::to_string(i) + ".stn");
    wxMenuBar* bar = frame->GetMenuBar();
    EXPECT_NE(bar->FindItem(cmd::kRecentFileFirst + 9), nullptr);
    EXPECT_EQ(bar->FindItem(cmd::kRecentFileFirst + 10), nullptr);
    Command(cmd::kRecentFileFirst + 9);
    EXPECT_EQ(opened, (std::vector<std::string>{"/data/f2.stn"}));
    RemoveNewestRecentFile();
    EXPECT_EQ(bar->FindItem(cmd::kRecentFileFirst + 9), nullptr);
    SetRecentFilesListener(nullptr);
}

TEST_F(FrameFixture, FileNewAndOpenGoToTheProgramsCommands) {
    int news = 0, opens = 0;
    manager.SetCommands({[&] { ++news; }, [&] { ++opens; }, nullptr});
    wxCommandEvent newEvent(wxEVT_MENU, wxID_NEW);
    manager.ProcessEvent(newEvent);
    wxCommandEvent openEvent(wxEVT_MENU, wxID_OPEN);
    manager.ProcessEvent(openEvent);
    EXPECT_EQ(news, 1);
    EXPECT_EQ(opens, 1);

    // File New, the download choice, waits for a download to be in the program.
    bool downloads = false;
    manager.SetCommands({[&] { ++news; }, [&] { ++opens; }, [&] { return downloads; }});
    auto newEnabled = [this] {
        wxUpdateUIEvent e(wxID_NEW);
        frame->ProcessWindowEvent(e);
        return e.GetEnabled();
    };
    EXPECT_FALSE(newEnabled());
    frame->mainToolBar()->UpdateWindowUI();
    EXPECT_FALSE(frame->mainToolBar()->GetToolEnabled(wxID_NEW));
    downloads = true;
    EXPECT_TRUE(newEnabled());
}

TEST_F(FrameFixture, FileMenuKeepsTheProgramsAccelerators) {
    wxMenuBar* bar = frame->GetMenuBar();
    EXPECT_EQ(bar->FindItem(cmd::kFileNew), nullptr);  // File New is the toolbar's download choice
    const std::pair<int, const char*> accelerators[] = {{cmd::kFileOpen, "Ctrl+O"},
                                                        {cmd::kImportT410, "Ctrl+M"},
                                                        {cmd::kImportT430, "Ctrl+N"},
                                                        {cmd::kImportAscii, "Ctrl+A"},
                                                        {cmd::kImportRbs, "Ctrl+R"}};
    for (const auto& [id, keys] : accelerators) {
        wxMenuItem* item = bar->FindItem(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->GetItemLabel().AfterFirst('\t'), keys) << id;
    }
}

TEST_F(FrameFixture, DownloadCommandsAreEnabledOnceTheyAreThere) {
    auto enabled = [this](int id) {
        wxUpdateUIEvent e(id);
        frame->ProcessWindowEvent(e);
        return e.GetEnabled();
    };
    // The slots are program-wide: start from none whatever an earlier test in this process
    // attached, and give them back after.
    const DownloadCommandSlots attachedBefore = DownloadCommands();
    DownloadCommands() = DownloadCommandSlots{};
    EXPECT_FALSE(enabled(cmd::kImportT430));
    int started = 0;
    DownloadCommands().downloadT430Data = [&] { ++started; };
    EXPECT_TRUE(enabled(cmd::kImportT430));
    EXPECT_FALSE(enabled(cmd::kImportRbs));
    Command(cmd::kImportT430);
    EXPECT_EQ(started, 1);
    DownloadCommands() = attachedBefore;
}

}  // namespace
}  // namespace tarvex
