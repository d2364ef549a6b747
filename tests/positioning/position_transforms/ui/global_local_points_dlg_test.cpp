// The reference points dialog of the local-to-global transform: typing, changing and
// removing points, the solution it shows, and its points file.
#include "positioning/ui/global_local_points_dlg.h"

#include <functional>

#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

class PointsDialog : public ::testing::Test {
protected:
    PointsDialog() : dialog(new CGlobalLocalPointsDlg(nullptr)) { dialog->TransferDataToWindow(); }
    ~PointsDialog() override { dialog->Destroy(); }

    // Types one point into the editor and adds or changes it.
    void Type(std::array<wxString, 4> fields, bool modify = false) {
        dialog->m_editPoint = [fields, this](std::array<wxString, 4>& f, const wxString& title) {
            lastTitle = title;
            f = fields;
            return true;
        };
        modify ? dialog->ModifyPoint() : dialog->AddPoint();
    }
    wxString Cell(long row, int column) { return dialog->List()->GetItemText(row, column); }
    bool Enabled(int id) { return dialog->FindWindow(id)->IsEnabled(); }
    void Select(long row) {
        dialog->List()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    test::ScriptedMessages messages;
    test::TempDir dir{true};
    CGlobalLocalPointsDlg* dialog;
    wxString lastTitle;
};

TEST_F(PointsDialog, EachChangeRefitsAndShowsTheMisfit) {
    Type({"1000", "2000", "0", "0"});
    Type({"1100", "2000", "100", "0"});
    Type({"1100", "2050", "100", "50"});
    EXPECT_EQ(dialog->SolutionText(),
              "CCoordinateTransform::Solve : Not enough points for solution");
    EXPECT_FALSE(Enabled(wxID_OK));
    Type({"1000", "2050", "0", "50"});
    EXPECT_TRUE(Enabled(wxID_OK));
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_EQ(Cell(3, 7), "0.00");
    EXPECT_TRUE(dialog->SolutionText().StartsWith("Pseudo-polynomial transformation"));

    // A field left empty is refused, and so is one that is not wholly a number: the fit
    // keeps its points and its solution.
    Type({"1000", "", "0", "0"});
    EXPECT_EQ(messages.last(), "One of the coordinates is empty. Can not add point.");
    EXPECT_EQ(dialog->List()->GetItemCount(), 4);
    const struct {
        std::array<wxString, 4> fields;
        const char* said;
    } refused[] = {{{"1010m", "2000", "10", "0"}, "\"Global X\" must be a number."},
                   {{"1010", "nan", "10", "0"}, "\"Global Y\" must be a number."},
                   {{"1010", "2000", "1e999", "0"}, "\"Local X\" must be a number."},
                   {{"1010", "2000", "10", "abc"}, "\"Local Y\" must be a number."}};
    for (const auto& r : refused) {
        Type(r.fields);
        EXPECT_EQ(messages.last(), r.said);
        EXPECT_EQ(dialog->List()->GetItemCount(), 4);
        EXPECT_EQ(dialog->Transform().GetPointCount(), 4);
        EXPECT_TRUE(Enabled(wxID_OK));
    }
    Type({"1010", "2000", "10", "0"});
    EXPECT_EQ(Cell(4, 7), "0.00");

    // Modify names the row in its title and refits.
    Select(1);
    Type({"1105", "2000", "100", "0"}, true);
    EXPECT_EQ(lastTitle, "Reference Point #2");
    EXPECT_NE(Cell(1, 5), "0.00");

    // Remove asks first; the rest are renumbered.
    messages.Answer(MsgAnswer::Yes);
    dialog->RemovePoints();
    EXPECT_EQ(dialog->List()->GetItemCount(), 4);
    EXPECT_EQ(Cell(1, 0), "2");
    EXPECT_EQ(Cell(1, 1), "1100");
}

TEST_F(PointsDialog, PointsFileRoundTripAndAFailedLoadKeepsTheList) {
    for (auto f : {std::array<wxString, 4>{"1000", "2000", "0", "0"},
                   {"1100", "2000", "100", "0"},
                   {"1100", "2050", "100", "50"},
                   {"1000", "2050", "0", "50"}})
        Type(f);
    const std::string file = (dir / "points.txt").string();
    dialog->m_chooseFile = [&](bool, const std::string&) { return file; };
    // OK with an unsaved list: Yes saves, and the dialog may close.
    messages.Answer(MsgAnswer::Yes);
    EXPECT_TRUE(dialog->ConfirmClose());
    EXPECT_EQ(dialog->m_strPointsFile, file);
    EXPECT_TRUE(dialog->ConfirmClose());  // saved: no question
    EXPECT_EQ(messages.requests().size(), 1u);

    // A file that can't be read leaves the list and its solution.
    dialog->m_chooseFile = [&](bool, const std::string&) { return (dir / "gone.txt").string(); };
    messages.Answer(MsgAnswer::Yes);
    dialog->LoadPoints();
    EXPECT_EQ(messages.last(), "Can not open input file");
    EXPECT_EQ(dialog->List()->GetItemCount(), 4);
    EXPECT_TRUE(dialog->Transform().HasSolution());

    dialog->m_chooseFile = [&](bool, const std::string&) { return file; };
    messages.Answer(MsgAnswer::Yes);
    dialog->LoadPoints();
    ASSERT_EQ(dialog->List()->GetItemCount(), 4);
    EXPECT_EQ(Cell(2, 2), "2050");
    EXPECT_TRUE(Enabled(wxID_OK));

    messages.Answer(MsgAnswer::Yes);
    dialog->RemoveAll();
    EXPECT_EQ(dialog->List()->GetItemCount(), 0);
    EXPECT_FALSE(Enabled(wxID_OK));
    EXPECT_FALSE(Enabled(CGlobalLocalPointsDlg::kIdSavePoints));
}

// Removing points cannot be undone: each question that would remove them has No as its
// default, so Return keeps the list.
TEST_F(PointsDialog, ReturnAtARemovalQuestionKeepsThePoints) {
    for (auto f : {std::array<wxString, 4>{"1000", "2000", "0", "0"}, {"1100", "2000", "100", "0"}})
        Type(f);
    dialog->m_chooseFile = [&](bool, const std::string&) { return (dir / "other.txt").string(); };
    // The commands are lambdas, not member pointers: GCC 12's UBSan takes a call through a
    // member pointer in this table for an access to the fixture and stops the sanitized run.
    const struct {
        const char* question;
        std::function<void(CGlobalLocalPointsDlg&)> command;
    } cases[] = {
        {"Would you like to remove selected points?",
         [](CGlobalLocalPointsDlg& d) { d.RemovePoints(); }},
        {"This will remove all data. Proceed?", [](CGlobalLocalPointsDlg& d) { d.RemoveAll(); }},
        {"Loading new data removes ALL results. Proceed?",
         [](CGlobalLocalPointsDlg& d) { d.LoadPoints(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        Select(0);
        messages.Clear();
        c.command(*dialog);
        ASSERT_EQ(messages.texts(), std::vector<std::string>{c.question});
        EXPECT_EQ(messages.requests()[0].defaultAnswer, MsgAnswer::No);
        EXPECT_EQ(dialog->List()->GetItemCount(), 2);
    }
}

}  // namespace
}  // namespace tarvex
