// The map window's coordinate commands chosen from its menus: Survey Setup > Local system
// transformation, Replace positions from file and Coordinates network, and Gps > Create path
// from flags.
#include "positioning/ui/coordinate_commands.h"

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/mdi.h>
#include <wx/menu.h>

#include "export/user_flags.h"
#include "gui/command_ids.h"
#include "gui/lat_lon_file_dlg.h"
#include "model/containers/position_array.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "positioning/ui/create_path_file_dlg.h"
#include "positioning/ui/global_local_points_dlg.h"
#include "support/ui/program_fixture.h"

namespace tarvex {
namespace {

// Drives each command as a user would, through the menu of a real map window. Dialogs and message
// boxes are answered by handlers that a test installs beforehand, so a command runs to its end
// inside Choose and the test then inspects the document, the messages or the written file.
class CoordinateCommands : public test::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // The commands remember values such as the path interval between calls; clearing them
        // keeps one test's input from becoming the next one's default.
        CoordinateCommandsMemory() = {};
        doc = OpenStation("map.stn", 0);
        ASSERT_NE(doc, nullptr);
        child = Activate(doc->GetFirstView());
        ASSERT_NE(child, nullptr);
    }
    void TearDown() override {
        // The handlers capture locals of the test body by reference. They are dropped here because
        // those locals are already gone and a later call would use dangling references.
        CLatLonFileDlg::TestAnswer() = nullptr;
        CCreatePathFileDlg::TestAnswer() = nullptr;
        ProgramFixture::TearDown();
    }
    // Chooses the item from the window's menu bar, as a click would; false when the bar has
    // no such item or it is greyed.
    bool Choose(int id) {
        // Menu items are normally refreshed in idle time. Forcing the update now makes IsEnabled
        // reflect the document as it stands, for example right after a flag was set.
        child->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        wxMenuItem* item = child->GetMenuBar() ? child->GetMenuBar()->FindItem(id) : nullptr;
        if (!item || !item->IsEnabled()) return false;
        return child->ProcessCommand(id);
    }
    // Live positions as (x, y) in metres, in storage order.
    std::vector<std::pair<double, double>> Places() {
        // Dividing by the scale gives metres, and deleted positions are left out, so the size of
        // the result is the number of live positions.
        std::vector<std::pair<double, double>> places;
        const TPositionArray& p = *doc->m_pPositionArray;
        for (int i = 0; i <= p.GetLastIndex(); ++i)
            if (!p.IsDeleted(i))
                places.emplace_back(p.GetX(i) / doc->m_dCoordScale, p.GetY(i) / doc->m_dCoordScale);
        return places;
    }

    CTarvex96Doc* doc = nullptr;
    wxMDIChildFrame* child = nullptr;
};

TEST_F(CoordinateCommands, LocalSystemTransformationMovesThePositionsAndEditUndoRestoresThem) {
    const auto before = Places();
    ASSERT_FALSE(before.empty());
    dialogs.answer = wxID_OK;
    // Copied out of the handler because the dialog can only be examined while the command is
    // showing it.
    bool okEnabled = false;
    // A points file of four rectangle corners shifted by (1000, 2000).
    const std::string shift = dir.Write("shift.txt",
                                        "# X_GLOBAL Y_GLOBAL X_LOCAL Y_LOCAL DX DY Distance \r\n"
                                        "1000 2000 0 0 \r\n1100 2000 100 0 \r\n"
                                        "1100 2050 100 50 \r\n1000 2050 0 50 \r\n")
                                  .string();
    dialogs.inspect = [&](wxDialog& dialog) {
        auto* points = dynamic_cast<CGlobalLocalPointsDlg*>(&dialog);
        ASSERT_NE(points, nullptr);
        points->TransferDataToWindow();
        // Takes the place of the file chooser, so that LoadPoints reads the prepared file without
        // opening another dialog.
        points->m_chooseFile = [&](bool save, const std::string&) {
            return save ? std::string() : shift;
        };
        points->LoadPoints();
        okEnabled = dialog.FindWindow(wxID_OK)->IsEnabled();
        // All four pairs differ by exactly (1000, 2000), so the fit leaves the fourth point no
        // residual.
        EXPECT_EQ(points->List()->GetItemText(3, 7), "0.00");
        EXPECT_TRUE(points->ConfirmClose());  // just loaded: nothing to save
    };
    ASSERT_TRUE(Choose(cmd::kLocalSystemTransformation));
    EXPECT_EQ(dialogs.titles,
              (std::vector<std::string>{"Local / Global Coordinate Transformation"}));
    EXPECT_TRUE(okEnabled);
    const auto after = Places();
    ASSERT_EQ(after.size(), before.size());
    // Comparing by index also requires the command to keep the storage order and delete nothing.
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(after[i].first, before[i].first + 1000, 1e-6);
        EXPECT_NEAR(after[i].second, before[i].second + 2000, 1e-6);
    }
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(Choose(cmd::kEditUndo));
    // Exact equality, unlike the tolerance above: undo must bring back the very values, which
    // applying an inverse transformation could miss by rounding.
    EXPECT_EQ(Places(), before);
}

TEST_F(CoordinateCommands, CoordinatesNetworkDeletesWhatLiesOutsideWithAWarning) {
    // The triangle covers line 1 (y = 10) and none of line 2 (y = 20).
    const std::string reference =
        dir.Write("ref.txt", "999 2004 -1 5\n1300 2004 300 5\n999 2014 -1 15\n").string();
    // Answers the file dialog in code: it fills in the path as a user would and returns OK.
    CLatLonFileDlg::TestAnswer() = [&](CLatLonFileDlg& d) {
        d.m_strPathName = reference;
        return wxID_OK;
    };
    messages.Answer(MsgAnswer::Yes);
    ASSERT_TRUE(Choose(cmd::kCoordinatesNetwork));
    // The question comes first and the warning last, so there must be two separate texts.
    ASSERT_GE(messages.texts().size(), 2u);
    EXPECT_EQ(messages.texts()[0],
              "This will replace ALL positions on the screen\nwith positions computed based on "
              "reference file.\n"
              "Would you like to proceed?");
    EXPECT_EQ(messages.last(), "Warning: 2 positions and 1 lines have beed deleted.");
    for (const auto& [x, y] : Places()) EXPECT_NEAR(y, 2009, 1e-6);  // local + (1000, 1999)
}

TEST_F(CoordinateCommands, ReplacePositionsMatchesLinesAndMarks) {
    const std::string file = dir.Write("pos.txt", "500 600 0 0 1 0\n510 610 0 0 1 1\n").string();
    // Starts at a value the dialog should not show, so the later check for 0 also proves that the
    // handler ran.
    int shownUse = -1;
    CLatLonFileDlg::TestAnswer() = [&](CLatLonFileDlg& d) {
        shownUse = d.m_nUse;
        d.m_strPathName = file;
        return wxID_OK;
    };
    messages.Answer(MsgAnswer::Yes);
    ASSERT_TRUE(Choose(cmd::kReplacePositionsFromFile));
    EXPECT_EQ(shownUse, 0);
    EXPECT_EQ(messages.last(), "Warning: 2 positions and 1 lines have beed deleted.");
    const auto places = Places();
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(doc->m_strUndoText, "&Undo Replace positions");

    // "No" to the question changes nothing.
    messages.Answer(MsgAnswer::No);
    // Choose still returns true, because the item was enabled and the command ran; the refusal
    // happens inside it.
    ASSERT_TRUE(Choose(cmd::kReplacePositionsFromFile));
    EXPECT_EQ(Places(), places);
}

TEST_F(CoordinateCommands, CreatePathFromFlagsNeedsTwoFlagsAndWritesThePathFile) {
    EXPECT_FALSE(Choose(cmd::kCreatePathFromFlags));  // no flags: greyed
    // Two readings of line 2, between its marks.
    SetFlag(*doc, 13, 0);
    SetFlag(*doc, 20, 0);
    const std::string path = (dir / "track").string();
    CCreatePathFileDlg::TestAnswer() = [&](CCreatePathFileDlg& d) {
        // Given without an extension; the command adds the .dat under which the file is read back
        // below.
        d.m_strPathName = path;
        d.m_strIntervalText = "5";
        return wxID_OK;
    };
    ASSERT_TRUE(Choose(cmd::kCreatePathFromFlags));
    const std::string text = test::TempDir::Read(path + ".dat");
    const std::string head = "X               Y            Distance\r\n# CS information:   UTM{";
    EXPECT_EQ(text.substr(0, head.size()), head) << messages.last();
    // The interval typed as text is parsed and remembered as a number.
    EXPECT_EQ(CoordinateCommandsMemory().g_dPathInterval, 5.0);
}

// Every command ends with the map's one after-edit step, as a move or a shift does: the
// survey is marked changed and a selection made before it is cleared.
TEST_F(CoordinateCommands, EveryCommandEndsWithTheMapsAfterEditStep) {
    const std::string shift = dir.Write("shift.txt",
                                        "# X_GLOBAL Y_GLOBAL X_LOCAL Y_LOCAL DX DY Distance \r\n"
                                        "1000 2000 0 0 \r\n1100 2000 100 0 \r\n"
                                        "1100 2050 100 50 \r\n1000 2050 0 50 \r\n")
                                  .string();
    // This rectangle spans local y from -10 to 100 and so takes in both lines, unlike a triangle
    // ending at 15; the next command still has positions to match.
    const std::string reference = dir.Write("ref.txt",
                                            "999 1990 -1 -10\n1300 1990 300 -10\n"
                                            "999 2100 -1 100\n1300 2100 300 100\n")
                                      .string();
    const std::string positions =
        dir.Write("pos.txt", "500 600 0 0 1 0\n510 610 0 0 1 1\n").string();
    struct Case {
        int id;
        std::string file;  // for the file dialogs
    };
    // In this order each finds positions to work on.
    for (const Case& c : {Case{cmd::kCoordinatesNetwork, reference},
                          Case{cmd::kReplacePositionsFromFile, positions},
                          Case{cmd::kLocalSystemTransformation, ""}}) {
        SCOPED_TRACE(c.id);
        TPositionArray& p = *doc->m_pPositionArray;
        for (int i = 0; i <= p.GetLastIndex(); ++i) {
            // The bit is set on a copy, so the position has to be written back with SetAt.
            TPosition position = p.GetAt(i);
            position.SetFlagBit(TPosition::kSelected, true);
            p.SetAt(i, position);
        }
        // Setting the bits directly does not touch this document-wide flag, so both are set to
        // imitate a real selection.
        doc->m_bPositionsSelected = 1;
        // Cleared on each pass; otherwise the change mark left by the previous command would
        // satisfy the check for this one.
        doc->SetModifiedFlag(false);
        dialogs.answer = wxID_OK;
        dialogs.inspect = [&](wxDialog& dialog) {
            auto* points = dynamic_cast<CGlobalLocalPointsDlg*>(&dialog);
            // The handler is installed for all three commands, but only the transformation shows
            // the points dialog.
            if (!points) return;
            points->TransferDataToWindow();
            points->m_chooseFile = [&](bool save, const std::string&) {
                return save ? std::string() : shift;
            };
            points->LoadPoints();
        };
        CLatLonFileDlg::TestAnswer() = [&](CLatLonFileDlg& d) {
            d.m_strPathName = c.file;
            return wxID_OK;
        };
        messages.Answer(MsgAnswer::Yes);
        ASSERT_TRUE(Choose(c.id));
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(doc->m_bPositionsSelected, 0) << ::testing::PrintToString(messages.texts());
        for (int i = 0; i <= p.GetLastIndex(); ++i) {
            // Only live positions have to lose their selection; a deleted one may keep its bit.
            if (!p.IsDeleted(i)) {
                EXPECT_FALSE(p.GetAt(i).IsSelected()) << i;
            }
        }
    }
}

}  // namespace
}  // namespace tarvex
