// Commands chosen through the real menus of a document window, with the keyboard as a user
// would (the X server gets the keys): the Filter menu, File > Save, File > Export, Survey
// Setup > Grid Setting, KVR Tools on a KVR database, File > Close. Each open menu is also
// saved as a picture under menu-shots/ in the build folder.
#include <filesystem>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "gui/command_ids.h"
#include "model/containers/reading_array.h"
#include "processing/filters/filter_question.h"
#include "support/build_paths.h"
#include "support/temp_dir.h"
#include "support/ui/flush_windows.h"
#include "support/ui/program_fixture.h"

namespace tarvex {
namespace {

void SaveScreen(const std::string& name) {
    const std::filesystem::path dir = tarvex::test::BinFolder().parent_path() / "menu-shots";
    std::filesystem::create_directories(dir);
    const wxSize size = wxGetDisplaySize();
    wxBitmap shot(size.x, size.y);
    {
        wxScreenDC screen;
        wxMemoryDC mem(shot);
        mem.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    }
    shot.SaveFile(wxString::FromUTF8((dir / name).string()), wxBITMAP_TYPE_PNG);
}

class MenuCommands : public test::ProgramFixture {
protected:
    // The document's map window, active, with the pointer over it so that it gets the keys.
    wxMDIChildFrame* Show(CTarvex96Doc* doc) {
        wxMDIChildFrame* child = doc ? Activate(doc->GetFirstView()) : nullptr;
        if (!child) return nullptr;
        frame->Raise();
        test::LetTheDisplayCatchUp();
        sim.MouseMove(frame->GetScreenRect().GetPosition() + wxPoint(300, 300));
        test::LetTheDisplayCatchUp(100);
        return child;
    }
    // Opens a menu by its mnemonic (Alt+key) and chooses an item by its own; with a shot
    // name, the open menu is pictured first.
    void Choose(char menuKey, char itemKey, const std::string& shot = "") {
        sim.Char(menuKey, wxMOD_ALT);
        test::LetTheDisplayCatchUp();
        if (!shot.empty()) SaveScreen(shot);
        sim.Char(itemKey);
        test::LetTheDisplayCatchUp();
    }

    wxUIActionSimulator sim;
};

TEST_F(MenuCommands, FilterDespikeChangesTheSpikeAndFileSaveWritesIt) {
    CTarvex96Doc* doc = OpenStation("spike.stn", 0, true);
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(Show(doc), nullptr);
    TReadingArray& readings = *doc->m_pReadingArray;
    int spike = 0;
    for (int r = 0; r <= readings.GetLastIndex(); ++r)
        if (readings.GetValue(r, 0) > readings.GetValue(spike, 0)) spike = r;
    const double before = readings.GetValue(spike, 0);
    ASSERT_FALSE(doc->IsModified());

    messages.Answer(MsgAnswer::Yes);
    Choose('i', 'd');
    ASSERT_EQ(
        messages.texts(),
        (std::vector<std::string>{"Filtering  processing will apply all readings. Continue?"}));
    EXPECT_LT(readings.GetValue(spike, 0), before - 5000000.0);
    EXPECT_TRUE(doc->IsModified());

    const std::string path = doc->GetPathName();
    const std::string old = test::TempDir::Read(path);
    Choose('f', 's');
    EXPECT_FALSE(doc->IsModified());
    EXPECT_NE(test::TempDir::Read(path), old);
}

TEST_F(MenuCommands, FileExportOpensTheExportSettingDialog) {
    ASSERT_NE(Show(OpenStation("map.stn", 0)), nullptr);
    Choose('f', 'e');
    EXPECT_EQ(dialogs.titles, (std::vector<std::string>{"Export Setting"}));
}

TEST_F(MenuCommands, GridSettingAsksWithCancelThenChangesTheGridWithAnUndo) {
    CTarvex96Doc* doc = OpenStation("map.stn", 0);
    ASSERT_NE(Show(doc), nullptr);
    bool cancelEnabled = false;
    dialogs.inspect = [&](wxDialog& dialog) {
        if (auto* cancel = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL)))
            cancelEnabled = cancel->IsEnabled();
    };
    Choose('u', 'g');
    EXPECT_EQ(dialogs.titles, (std::vector<std::string>{"Grid Orientation"}));
    EXPECT_TRUE(cancelEnabled);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(messages.texts().empty());

    // OK and Yes to the question: the grid is laid out anew, with its undo.
    dialogs.answer = wxID_OK;
    messages.Answer(MsgAnswer::Yes);
    Choose('u', 'g');
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_TRUE(messages.Saw("Are you sure you want to continue ?"));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->m_strUndoText, "&Undo Grid Orientation");
    Choose('e', 'u');
    EXPECT_EQ(doc->m_bUndoAvailable, 0);
}

TEST_F(MenuCommands, KvrDatabaseWindowShowsTheLineEdits) {
    CTarvex96Doc* doc = OpenKvrDatabase();
    wxMDIChildFrame* child = Show(doc);
    ASSERT_NE(child, nullptr);
    sim.Char('k', wxMOD_ALT);
    test::LetTheDisplayCatchUp();
    SaveScreen("kvr-tools.png");
    wxMenuBar* bar = child->GetMenuBar();
    wxMenuItem* merge = bar->FindItem(cmd::kKvrMergeLines);
    ASSERT_NE(merge, nullptr);
    EXPECT_EQ(merge->GetItemLabel(), "M&erge Lines");
    EXPECT_TRUE(merge->IsEnabled());  // after the update of the menu that opened
    sim.Char(WXK_ESCAPE);
    test::LetTheDisplayCatchUp();
}

TEST_F(MenuCommands, FileCloseClosesOneWindowAndTheLastAsksToSave) {
    CTarvex96Doc* doc = OpenStation("map.stn", 0);
    ASSERT_NE(Show(doc), nullptr);
    Choose('w', 'n');
    ASSERT_EQ(doc->GetViewsVector().size(), 2u);
    wxMDIChildFrame* second = Show(doc);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->GetMenuBar(), nullptr);  // a second map window carries its own menus

    doc->Modify(true);
    Choose('f', 'c');
    EXPECT_EQ(doc->GetViewsVector().size(), 1u);  // the other window stays, with no question
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
    EXPECT_TRUE(doc->IsModified());

    ASSERT_NE(Show(doc), nullptr);
    messages.Answer(MsgAnswer::No);
    Choose('f', 'c');
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_TRUE(messages.Saw("Save changes to"));
    EXPECT_TRUE(manager.GetDocumentsVector().empty());
}

TEST_F(MenuCommands, CtrlZTakesBackTheLastEditAndDoesNothingWithoutOne) {
    CTarvex96Doc* doc = OpenStation("spike.stn", 0, true);
    wxMDIChildFrame* child = Show(doc);
    ASSERT_NE(child, nullptr);
    child->SetFocus();  // as the user's click into the map gives it
    test::LetTheDisplayCatchUp();
    TReadingArray& readings = *doc->m_pReadingArray;
    std::vector<double> before;
    for (int r = 0; r <= readings.GetLastIndex(); ++r) before.push_back(readings.GetValue(r, 0));

    sim.Char('z', wxMOD_CONTROL);  // nothing to take back yet
    test::LetTheDisplayCatchUp();
    EXPECT_FALSE(doc->IsModified());

    messages.Answer(MsgAnswer::Yes);
    Choose('i', 'd');
    ASSERT_EQ(doc->m_strUndoText, "&Undo Despike");
    sim.Char('z', wxMOD_CONTROL);
    test::LetTheDisplayCatchUp();
    EXPECT_EQ(doc->m_bUndoAvailable, 0);
    std::vector<double> after;
    for (int r = 0; r <= readings.GetLastIndex(); ++r) after.push_back(readings.GetValue(r, 0));
    EXPECT_EQ(after, before);
    // The item keeps the text it always had: the key is not written into it.
    auto* window = dynamic_cast<wxFrame*>(doc->GetFirstView()->GetFrame());
    ASSERT_NE(window, nullptr);
    wxMenuItem* undo = window->GetMenuBar()->FindItem(cmd::kEditUndo);
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->GetItemLabel().Find('\t'), wxNOT_FOUND);
}

// An edit, File > Save, then Edit > Undo: the window shows the survey changed again and
// File > Close asks, so the undone readings or grid are not lost to the saved ones.
struct UndoAfterSave {
    const char* name;
    bool spike;             // the survey has a spike to take away
    char menuKey, itemKey;  // the edit's menu and item
    const char* undoText;   // Edit > Undo's label after the edit
};

class UndoAfterSaveAsks : public MenuCommands,
                          public ::testing::WithParamInterface<UndoAfterSave> {};

TEST_P(UndoAfterSaveAsks, BeforeTheWindowCloses) {
    const UndoAfterSave& edit = GetParam();
    CTarvex96Doc* doc = OpenStation("edit.stn", 0, edit.spike);
    wxMDIChildFrame* child = Show(doc);
    ASSERT_NE(child, nullptr);
    const std::string path = doc->GetPathName();
    const std::string opened = test::TempDir::Read(path);

    dialogs.answer = wxID_OK;
    ResetFilteringQuestion();  // asked once a run: here it is asked, and answered
    messages.Answer(MsgAnswer::Yes);
    Choose(edit.menuKey, edit.itemKey);
    ASSERT_TRUE(doc->IsModified());
    ASSERT_EQ(doc->m_strUndoText, edit.undoText);
    Choose('f', 's');
    ASSERT_FALSE(doc->IsModified());
    const std::string saved = test::TempDir::Read(path);
    ASSERT_NE(saved, opened);
    const wxString savedTitle = child->GetTitle();

    Choose('e', 'u');
    EXPECT_EQ(doc->m_bUndoAvailable, 0);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_NE(child->GetTitle(), savedTitle);

    // No to the question: the file keeps what was saved, the window goes.
    const std::size_t asked = messages.requests().size();
    messages.Answer(MsgAnswer::No);
    Choose('f', 'c');
    ASSERT_EQ(messages.requests().size(), asked + 1);
    EXPECT_TRUE(messages.Saw("Save changes to"));
    EXPECT_TRUE(manager.GetDocumentsVector().empty());
    EXPECT_EQ(test::TempDir::Read(path), saved);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, UndoAfterSaveAsks,
    ::testing::Values(UndoAfterSave{"FilterDespike", true, 'i', 'd', "&Undo Despike"},
                      UndoAfterSave{"GridSetting", false, 'u', 'g', "&Undo Grid Orientation"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each menu of a map window, open, as a picture (each on a window of its own: a menu once
// closed leaves the screen picture stale under the virtual display).
class MapWindowMenus : public MenuCommands,
                       public ::testing::WithParamInterface<std::pair<char, const char*>> {};

TEST_P(MapWindowMenus, ArePictured) {
    wxMDIChildFrame* child = Show(OpenStation("map.stn", 0));
    ASSERT_NE(child, nullptr);
    wxMenuBar* bar = child->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < bar->GetMenuCount(); ++i)
        titles.push_back(bar->GetMenuLabelText(i).utf8_string());
    EXPECT_EQ(titles, (std::vector<std::string>{"File", "Edit", "Survey Setup", "Gps", "Filter",
                                                "View", "Scale", "KVR Tools", "Window", "Help"}));
    int opened = 0;
    child->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& e) {
        ++opened;
        e.Skip();
    });
    sim.Char(GetParam().first, wxMOD_ALT);
    test::LetTheDisplayCatchUp();
    SaveScreen(GetParam().second);
    EXPECT_GT(opened, 0);
    sim.Char(WXK_ESCAPE);
    test::LetTheDisplayCatchUp();
}

INSTANTIATE_TEST_SUITE_P(EachMenu, MapWindowMenus,
                         ::testing::Values(std::pair<char, const char*>{'f', "map-file.png"},
                                           std::pair<char, const char*>{'e', "map-edit.png"},
                                           std::pair<char, const char*>{'u',
                                                                        "map-survey-setup.png"},
                                           std::pair<char, const char*>{'g', "map-gps.png"},
                                           std::pair<char, const char*>{'i', "map-filter.png"},
                                           std::pair<char, const char*>{'v', "map-view.png"},
                                           std::pair<char, const char*>{'c', "map-scale.png"},
                                           std::pair<char, const char*>{'k', "map-kvr-tools.png"},
                                           std::pair<char, const char*>{'w', "map-window.png"},
                                           std::pair<char, const char*>{'h', "map-help.png"}),
                         [](const auto& info) { return std::string(1, info.param.first); });

}  // namespace
}  // namespace tarvex
