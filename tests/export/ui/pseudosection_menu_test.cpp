// "Draw Pseudosection" chosen from the map window's pop-up menu as a user does.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "export/resistivity/inversion_export.h"
#include "export/ui/pseudo_orient_dlg.h"
#include "export/ui/resv_contour_products.h"
#include "export/ui/resv_geometry_dlg.h"
#include "export/ui/resv_plot_command.h"
#include "gui/command_ids.h"
#include "gui/lat_lon_file_dlg.h"
#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "settings/cs_info.h"
#include "support/export/inversion_answers.h"
#include "support/resistivity_survey.h"
#include "support/ui/menu_choice.h"
#include "views/map/ui/map_commands_fixture.h"
#include "views/plots/ui/reading_3d_view.h"

namespace tarvex {
namespace {

class PseudosectionMenu : public MapCommands {
public:
    void OpenSurvey(bool twoReceivers) {
        doc = Open(dir.Write("lines.stn", test::ResistivityStationFile(twoReceivers)).string());
        ASSERT_NE(doc, nullptr);
        view = MapOf(doc);
        ASSERT_NE(view, nullptr);
    }
    void SelectAllPositions() {
        for (int i = 0; i <= doc->m_pPositionArray->GetLastIndex(); ++i)
            doc->m_pPositionArray->SetSelected(i, 1);
    }
    // Right click on the first position, then the pop-up's "Draw Pseudosection".
    bool DrawPseudosection() { return Choose(view, ClientOf(view, 0), "Draw Pseudosection"); }
    std::vector<CReading3DView*> ContourWindows() { return ViewsOf<CReading3DView>(doc); }
    // The second line's array at twice the first one's separation: two n factors.
    void SecondLineAtNFactor2() {
        TFieldNote note = doc->m_pLineNoteArray->GetAt(1);
        note.SetGeometry(note.GetF(), note.GetP(), 2 * note.GetS(), note.GetC(), 0, 0);
        doc->m_pLineNoteArray->SetAt(1, note);
    }
    void TearDown() override {
        SetResvInversionDialogsFactory(nullptr);
        CLatLonFileDlg::TestAnswer() = nullptr;
        MapCommands::TearDown();
    }

    CTarvex96Doc* doc = nullptr;
    CTarvex96View* view = nullptr;
};

TEST_F(PseudosectionMenu, WithoutSelectedLinesNothingOpens) {
    OpenSurvey(false);
    dialogs.answer = wxID_OK;
    ASSERT_TRUE(DrawPseudosection());
    EXPECT_EQ(dialogs.titles, (std::vector<std::string>{"Pseudosection orientaion"}));
    EXPECT_EQ(messages.last(), "No lines selected for pseudo section!");
    EXPECT_TRUE(ContourWindows().empty());
    EXPECT_EQ(doc->m_nResvPoints, 0);
}

TEST_F(PseudosectionMenu, AlongXOpensATwoDimensionalContourWindow) {
    OpenSurvey(false);
    SecondLineAtNFactor2();
    SelectAllPositions();
    dialogs.answer = wxID_OK;
    ASSERT_TRUE(DrawPseudosection());
    EXPECT_TRUE(messages.requests().empty()) << messages.last();
    const std::vector<CReading3DView*> windows = ContourWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(windows[0]->Is2D());
    EXPECT_EQ(windows[0]->Nodes().nx, kResvSectionNodes);
    // The section hangs below zero: n factors 1 and 2 downward.
    EXPECT_DOUBLE_EQ(windows[0]->Nodes().y0, -2.0);
    EXPECT_EQ(doc->m_iPseudoSection, 1);
    EXPECT_EQ(doc->m_nResvPoints, 0);  // the window took the points
}

// A line whose geometry note went to the line before has none: the section is drawn from
// the others and the line left out is named.
TEST_F(PseudosectionMenu, ALineWithoutGeometryIsNamed) {
    doc = Open(dir.Write("walks.stn", test::ResistivityPassesStationFile(false)).string());
    ASSERT_NE(doc, nullptr);
    view = MapOf(doc);
    ASSERT_NE(view, nullptr);
    auto kept = std::make_unique<TFieldNoteArray>();
    for (int n = 0; n <= doc->m_pLineNoteArray->GetLastIndex(); ++n)
        if (doc->m_pLineNoteArray->GetAt(n).GetLine() != 3)
            kept->Add(doc->m_pLineNoteArray->GetAt(n));
    doc->m_pLineNoteArray = std::move(kept);
    SelectAllPositions();
    dialogs.answer = wxID_OK;
    ASSERT_TRUE(DrawPseudosection());
    ASSERT_FALSE(messages.texts().empty());
    EXPECT_EQ(messages.texts().front(),
              "Line 3 has no array geometry (F, P, S, C) and is left out.\n"
              "Add it in Survey Setup > EM Geometry.");
    EXPECT_EQ(ContourWindows().size(), 1u);
}

TEST_F(PseudosectionMenu, OneNFactorShowsWhyNoWindowOpens) {
    OpenSurvey(false);
    SelectAllPositions();
    dialogs.answer = wxID_OK;
    ASSERT_TRUE(DrawPseudosection());
    EXPECT_EQ(messages.texts().front(),
              "Can not assemble data to draw presudosection.\nCheck if lines you selected for "
              "presudosection "
              "have different\nN-factors and axis orientation.\n\nEvery line selected has the n "
              "factor 1 (S / C "
              "of its geometry): a pseudosection needs lines of at least two different n factors.");
    EXPECT_TRUE(ContourWindows().empty());
    EXPECT_EQ(doc->m_nResvPoints, 0);
}

TEST_F(PseudosectionMenu, LinesWithoutReadingsSaySoAndOpenNothing) {
    OpenSurvey(false);
    SecondLineAtNFactor2();
    SelectAllPositions();
    for (int r = 0; r <= doc->m_pReadingArray->GetLastIndex(); ++r)
        doc->m_pReadingArray->FlagValue(r, 0);
    dialogs.answer = wxID_OK;
    ASSERT_TRUE(DrawPseudosection());
    EXPECT_EQ(messages.last(), kNoResvPointsText);
    EXPECT_TRUE(ContourWindows().empty());
    EXPECT_EQ(doc->m_nResvPoints, 0);
}

// The lines marked in File > Export's list are those the next pseudosection draws, though
// the export leaves nothing selected on the map.
TEST_F(PseudosectionMenu, LinesMarkedForFileExportAreTheSectionsLines) {
    OpenSurvey(false);
    SecondLineAtNFactor2();
    CLatLonFileDlg::TestAnswer() = [this](CLatLonFileDlg& save) {
        save.m_strPathName = (dir / "lines.dat").string();
        return wxID_OK;
    };
    dialogs.answer = wxID_OK;
    dialogs.inspect = [](wxDialog& d) {
        if (auto* lines = dynamic_cast<CResvGeomtryDlg*>(&d)) {
            lines->OnToggleAll();
            lines->OnOkButton();
        }
    };
    test::ChooseMenuItem(*child, cmd::kFileExport, "Export");
    CLatLonFileDlg::TestAnswer() = nullptr;
    ASSERT_TRUE(std::filesystem::exists(dir / "lines.dat"));
    ASSERT_EQ(doc->m_bPositionsSelected, 0);

    dialogs.inspect = nullptr;
    dialogs.titles.clear();
    ASSERT_TRUE(DrawPseudosection());
    EXPECT_TRUE(messages.requests().empty()) << messages.last();
    EXPECT_EQ(ContourWindows().size(), 1u);
}

// The opened survey's pseudosection of both lines along X, written by its window's File >
// Export File as RES2DINV; the file's text (empty when something failed).
std::string ExportSectionToRes2dinv(PseudosectionMenu& f) {
    f.SecondLineAtNFactor2();
    f.SelectAllPositions();
    f.dialogs.answer = wxID_OK;
    EXPECT_TRUE(f.DrawPseudosection());
    const std::vector<CReading3DView*> windows = f.ContourWindows();
    EXPECT_EQ(windows.size(), 1u);
    if (windows.size() != 1u) return {};
    test::InversionAnswers::format = kResvRes2dinv;
    test::InversionAnswers::title = "Dam";
    test::InversionAnswers::file = (f.dir / "section.dat").string();
    SetResvInversionDialogsFactory(test::InversionAnswers::Make);
    wxMDIChildFrame* window =
        f.Activate(windows[0]);  // the command goes to the active window's view
    EXPECT_NE(window, nullptr);
    if (!window) return {};
    test::ChooseMenuItem(*window, cmd::kExportGrid, "Export File");
    EXPECT_TRUE(f.messages.requests().empty()) << f.messages.last();
    return test::TempDir::Read(f.dir / "section.dat");
}

TEST_F(PseudosectionMenu, TheContourWindowExportsTheSectionsLinesToRes2dinv) {
    OpenSurvey(false);
    const std::string text = ExportSectionToRes2dinv(*this);
    EXPECT_EQ(text.rfind("Dam  Xutm=X*1.000000+0.0 Yutm=X*0.000000+2.5 ", 0), 0u)
        << text.substr(0, 80);
    EXPECT_NE(text.find("\r\n3\r\n"), std::string::npos);
}

// The title line names the survey's own coordinates: a survey on a local grid is not
// described by the UTM set-up an earlier GPS document left behind.
TEST_F(PseudosectionMenu, TheRes2dinvTitleDescribesTheSurveysOwnCoordinates) {
    const struct {
        const char* what;
        bool projected;
        bool named;
    } cases[] = {{"local grid", false, false}, {"projected", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_CsSettings = TCsInfo{};
        g_CsSettings.m_dCentralMeridian = 9.0;  // the GPS document opened before
        OpenSurvey(false);
        doc->m_bProjected = c.projected ? 1 : 0;
        const std::string text = ExportSectionToRes2dinv(*this);
        const std::string title = text.substr(0, text.find('\r'));
        EXPECT_EQ(title.find(" UTM{9.000000000 ") != std::string::npos, c.named) << title;
        if (!c.named) {
            EXPECT_EQ(title.find('{'), std::string::npos) << title;
        }
        manager.CloseDocuments(true);
    }
    g_CsSettings = TCsInfo{};
}

TEST_F(PseudosectionMenu, CancelChangesNothing) {
    OpenSurvey(false);
    SelectAllPositions();
    dialogs.inspect = [](wxDialog& d) {
        auto* orient = dynamic_cast<CPseudoOrientDlg*>(&d);
        ASSERT_NE(orient, nullptr);
        EXPECT_EQ(orient->m_iOrientation, CPseudoOrientDlg::kAlongX);
    };
    ASSERT_TRUE(DrawPseudosection());
    EXPECT_TRUE(messages.requests().empty());
    EXPECT_TRUE(ContourWindows().empty());
    EXPECT_EQ(doc->m_nResvPoints, 0);
}

}  // namespace
}  // namespace tarvex
