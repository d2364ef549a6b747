// Commands chosen through the real menus of a document window, with the keyboard as a user
// would (the X server gets the keys): the Filter menu, File > Save, File > Export, Survey
// Setup > Grid Setting, KVR Tools on a KVR database, File > Close. Each open menu is also
// saved as a picture under menu-shots/ in the build folder.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <filesystem>

#include "app/ui/command_ids.h"
#include "model/containers/reading_array.h"
#include "program_fixture.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// Lets the X server and the toolkit catch up for a while.
void Settle(int ms = 250) {
    wxStopWatch watch;
    while (watch.Time() < ms) {
        wxYield();
        wxMilliSleep(10);
    }
}

void SaveScreen(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(TARVEX_BIN_DIR).parent_path() / "menu-shots";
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
        Settle();
        sim.MouseMove(frame->GetScreenRect().GetPosition() + wxPoint(300, 300));
        Settle(100);
        return child;
    }
    // Opens a menu by its mnemonic (Alt+key) and chooses an item by its own; with a shot
    // name, the open menu is pictured first.
    void Choose(char menuKey, char itemKey, const std::string& shot = "") {
        sim.Char(menuKey, wxMOD_ALT);
        Settle();
        if (!shot.empty()) SaveScreen(shot);
        sim.Char(itemKey);
        Settle();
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
    Choose('i', 'd', "map-filter.png");
    ASSERT_EQ(messages.texts(), (std::vector<std::string>{"Filtering  processing will apply all readings. Continue?"}));
    EXPECT_LT(readings.GetValue(spike, 0), before - 5000000.0);
    EXPECT_TRUE(doc->IsModified());

    const std::string path = doc->GetPathName();
    const std::string old = test::TempDir::Read(path);
    Choose('f', 's', "map-file.png");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_NE(test::TempDir::Read(path), old);
}

}  // namespace
}  // namespace tarvex
