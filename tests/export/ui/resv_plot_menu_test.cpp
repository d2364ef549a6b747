// "Plot resistivity map" and "Plot resistivity surface" chosen from the map window's pop-up
// menus of a resistivity survey, as a user does: the geometry list asks for the lines, and
// the contour or 3-D window shows their apparent resistivity.
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "export/resistivity/inversion_export.h"
#include "export/resistivity/resv_line_data.h"
#include "export/ui/resv_contour_products.h"
#include "export/ui/resv_geometry_dlg.h"
#include "export/ui/resv_plot_command.h"
#include "gui/command_ids.h"
#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "settings/document_settings.h"
#include "support/export/inversion_answers.h"
#include "support/export/res3dinv_layout.h"
#include "support/resistivity_survey.h"
#include "support/temp_dir.h"
#include "support/ui/menu_choice.h"
#include "views/map/ui/map_commands_fixture.h"
#include "views/plots/ui/reading_3d_view.h"

namespace tarvex {
namespace {

// log10 of the apparent resistivity: a plane over the survey, gently sloping so that the
// contour window's linear interpolation of resistivity between the lines stays close to it.
constexpr double kSlopeX = 0.02, kSlopeY = 0.01;
double PlaneLog10(double x, double y) { return 3.0 + kSlopeX * x + kSlopeY * y; }

constexpr const char* kMap = "Plot resistivity map";
constexpr const char* kSurface = "Plot resistivity surface";

// The line notes 0 .. count - 1, one to a line.
std::vector<int> EveryLine(std::size_t count) {
    std::vector<int> notes(count);
    for (std::size_t i = 0; i < count; ++i) notes[i] = static_cast<int>(i);
    return notes;
}

class ResvPlotMenu : public MapCommands {
protected:
    void OpenSurvey(const std::string& text) {
        doc = Open(dir.Write("lines.stn", text).string());
        ASSERT_NE(doc, nullptr);
        view = MapOf(doc);
        ASSERT_NE(view, nullptr);
    }
    // Where a right click brings up each pop-up: the first line's start (Line), the middle of
    // its one segment (Segment), the middle of the survey between the lines (Grid).
    wxPoint LineAt() { return ClientOf(view, 0); }
    wxPoint SegmentAt() { return (ClientOf(view, 0) + ClientOf(view, 1)) / 2; }
    wxPoint GridAt() { return (ClientOf(view, 0) + ClientOf(view, 3)) / 2; }
    // The geometry list answered OK with every line marked (and log10 as asked).
    void MarkEveryLine(bool log10) {
        dialogs.answer = wxID_OK;
        dialogs.inspect = [this, log10](wxDialog& d) {
            auto* lines = dynamic_cast<CResvGeomtryDlg*>(&d);
            ASSERT_NE(lines, nullptr);
            logShown = lines->FindWindow(CResvGeomtryDlg::kIdLog10)->IsShown();
            static_cast<wxCheckBox*>(lines->FindWindow(CResvGeomtryDlg::kIdLog10))->SetValue(log10);
            lines->OnToggleAll();
            lines->OnOkButton();
        };
    }
    std::vector<CReading3DView*> PlotWindows() { return ViewsOf<CReading3DView>(doc); }

    CTarvex96Doc* doc = nullptr;
    CTarvex96View* view = nullptr;
    bool logShown = false;
};

TEST_F(ResvPlotMenu, BothPlotsAreOfferedInTheLineSegmentAndGridPopups) {
    OpenSurvey(test::ResistivityStationFile());
    const struct {
        const char* popup;
        wxPoint at;
        const char* own;  // an item only that pop-up has
    } popups[] = {{"Line", LineAt(), "Delete Line"},
                  {"Segment", SegmentAt(), "Delete Segment"},
                  {"Grid", GridAt(), "Grid Setting"}};
    for (const auto& p : popups) {
        std::unique_ptr<wxMenu> menu = view->ContextMenuAt(p.at.x, p.at.y);
        ASSERT_NE(menu, nullptr) << p.popup;
        ASSERT_NE(menu->FindItem(p.own), wxNOT_FOUND) << p.popup;
        menu->UpdateUI(view->GetCanvas()->GetEventHandler());
        for (const char* text : {kMap, kSurface}) {
            const int id = menu->FindItem(text);
            ASSERT_NE(id, wxNOT_FOUND) << p.popup << ": " << text;
            EXPECT_TRUE(menu->IsEnabled(id)) << p.popup << ": " << text;
        }
    }
}

// The survey walked along `walks` whose apparent resistivity at every extracted point
// (placed by the array offset behind where its reading was logged) is 10 to the plane: the
// points' places and geometric factors come from a first opening, the readings follow from
// them.
std::string PlaneSurveyText(ResvPlotMenu& f, CTarvex96Doc*& doc,
                            const std::vector<test::ResvWalk>& walks) {
    const std::string flat =
        test::ResistivityWalkedStationFile(walks, [](int, int) { return 1000.0; });
    doc = f.Open(f.dir.Write("flat.stn", flat).string());
    EXPECT_NE(doc, nullptr);
    if (!doc) return {};
    const std::vector<int> notes = EveryLine(walks.size()), receivers(walks.size(), 0);
    ResvLineData points;
    EXPECT_EQ(GetResvLineData(*doc, notes, receivers, 0, 0, points), 1);
    EXPECT_EQ(points.count, 9 * static_cast<int>(walks.size()));
    std::map<int, double> reading;  // by reading index
    for (int k = 0; k < points.count; ++k)
        reading[points.readingIndex[k]] =
            std::pow(10.0, PlaneLog10(points.x[k], points.y[k])) / (points.rho[k] / 1000.0);
    f.manager.CloseDocuments(true);
    doc = nullptr;
    // The file's readings run line by line, nine to a line.
    return test::ResistivityWalkedStationFile(walks, [&reading](int walk, int i) {
        const int index = walk * 9 + i;
        return reading.count(index) ? reading[index] : 0.0;
    });
}

// Lines along X (5 m apart), lines running north and back south, and three lines turned
// 30 degrees off the X axis, walked alternately forth and back.
const std::vector<test::ResvWalk> kAlongX = {{0.0, 0.0, 10.0, 0.0}, {0.0, 5.0, 10.0, 5.0}};
const std::vector<test::ResvWalk> kNorthSouth = {{0.0, 0.0, 0.0, 10.0}, {5.0, 10.0, 5.0, 0.0}};
std::vector<test::ResvWalk> OffTheAxes() {
    const double a = 30.0 * M_PI / 180.0, ux = std::cos(a), uy = std::sin(a);
    std::vector<test::ResvWalk> walks;
    for (int l = 0; l < 3; ++l) {
        const double x0 = -uy * 5.0 * l, y0 = ux * 5.0 * l, x1 = x0 + 10.0 * ux,
                     y1 = y0 + 10.0 * uy;
        walks.push_back(l % 2 == 0 ? test::ResvWalk{x0, y0, x1, y1}
                                   : test::ResvWalk{x1, y1, x0, y0});
    }
    return walks;
}

// The plot shows the plane where it lies, whichever way the lines run: lines running north
// draw bands across them only where the data has them, never the map's axes swapped.
TEST_F(ResvPlotMenu, TheWindowGridsTheApparentResistivityOfTheMarkedLines) {
    const struct {
        const char* popup;
        const char* item;
        bool log10;
        bool twoD;
        std::vector<test::ResvWalk> walks;
        double tolerance;  // log10
    } cases[] = {{"Line", kMap, true, true, kAlongX, 0.005},
                 {"Grid", kSurface, false, false, kAlongX, 0.005},
                 {"Segment", kMap, false, true, kAlongX, 0.005},
                 // Walked in opposite directions, each line's points lie 4 m behind its
                 // operator, 8 m apart along the lines: a triangle between the lines spans
                 // 5 m across and up to 9 m along (8 m and a reading's step), and linear
                 // interpolation of 10^v over a rise of d in v errs by at most
                 // log10((1 + 10^d) / 2) - d / 2.
                 {"Line", kMap, true, true, kNorthSouth,
                  std::log10((1.0 + std::pow(10.0, kSlopeX * 5 + kSlopeY * 9)) / 2.0) -
                      (kSlopeX * 5 + kSlopeY * 9) / 2.0},
                 // Lines crossing the node rows and columns aslant: a node holds a point up to
                 // half the 1 m step away along its line.
                 {"Line", kMap, false, true, OffTheAxes(), 0.5 * std::hypot(kSlopeX, kSlopeY)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + " > " + c.item + ", lines from (" +
                     std::to_string(c.walks[0].x0) + ", " + std::to_string(c.walks[0].y0) +
                     ") to (" + std::to_string(c.walks[0].x1) + ", " +
                     std::to_string(c.walks[0].y1) + ")");
        OpenSurvey(PlaneSurveyText(*this, doc, c.walks));
        const std::vector<int> notes = EveryLine(c.walks.size()), receivers(c.walks.size(), 0);
        // The points the plot is made of lie on the plane in log10.
        ResvLineData points;
        ASSERT_EQ(GetResvLineData(*doc, notes, receivers, 0, 0, points), 1);
        ASSERT_EQ(points.count, 9 * static_cast<int>(c.walks.size()));
        for (int k = 0; k < points.count; ++k)
            ASSERT_NEAR(std::log10(points.rho[k]), PlaneLog10(points.x[k], points.y[k]), 1e-5) << k;

        MarkEveryLine(c.log10);
        const wxPoint at = c.popup == std::string("Line")   ? LineAt()
                           : c.popup == std::string("Grid") ? GridAt()
                                                            : SegmentAt();
        ASSERT_TRUE(Choose(view, at, c.item));
        EXPECT_TRUE(messages.requests().empty()) << messages.last();
        EXPECT_EQ(dialogs.titles, (std::vector<std::string>{"Resivane Geometry"}));
        EXPECT_TRUE(logShown);
        EXPECT_EQ(doc->m_bResvLog10, c.log10 ? 1 : 0);
        const std::vector<CReading3DView*> windows = PlotWindows();
        ASSERT_EQ(windows.size(), 1u);
        EXPECT_EQ(windows[0]->Is2D(), c.twoD);
        EXPECT_EQ(windows[0]->Title(),
                  std::string("Resistivity data in XOY plan for N factor(s):1.0 ") +
                      (c.log10 ? ". Log scale" : ""));
        EXPECT_EQ(doc->m_iPseudoSection, 0);
        EXPECT_EQ(doc->m_nResvPoints, 0);  // the window took the points

        // Every node with a value sits on the plane, to within what the linear interpolation
        // of resistivity between two lines 5 m apart makes of a logarithmic field, and the
        // read-out, where a node names a reading, names one of the survey.
        const GridNodes& nodes = windows[0]->Nodes();
        ASSERT_TRUE(nodes.HasNodes());
        int filled = 0, named = 0;
        for (int i = 0; i < nodes.nx; ++i)
            for (int j = 0; j < nodes.ny; ++j) {
                const double v = nodes.Value(i, j);
                if (v >= kGridBlank) continue;
                ++filled;
                const double log10 = c.log10 ? v : std::log10(v);
                ASSERT_NEAR(log10, PlaneLog10(nodes.X(i), nodes.Y(j)), c.tolerance)
                    << i << ", " << j;
                if (nodes.Reading(i, j) < 0) continue;
                ++named;
                ASSERT_LE(nodes.Reading(i, j), doc->m_pReadingArray->GetLastIndex())
                    << i << ", " << j;
            }
        EXPECT_GT(filled, nodes.nx * nodes.ny / 3);
        EXPECT_GT(named, 0);

        messages.Clear();
        dialogs.titles.clear();
        manager.CloseDocuments(true);
    }
}

// File > Export File of the map window the pop-up opened, on lines off the map axes: the
// RES3DINV file holds every line, and the title's transform takes each record back onto
// the line it was surveyed on.
TEST_F(ResvPlotMenu, TheMapWindowsExportFileWritesEachLineInItsPlace) {
    const std::vector<test::ResvWalk> walks = OffTheAxes();
    OpenSurvey(PlaneSurveyText(*this, doc, walks));
    MarkEveryLine(false);
    ASSERT_TRUE(Choose(view, LineAt(), kMap));
    const std::vector<CReading3DView*> windows = PlotWindows();
    ASSERT_EQ(windows.size(), 1u);
    test::InversionAnswers::format = kResvRes3dinv;
    test::InversionAnswers::title = "Plan";
    test::InversionAnswers::file = (dir / "plan.dat").string();
    SetResvInversionDialogsFactory(test::InversionAnswers::Make);
    wxMDIChildFrame* window = Activate(windows[0]);
    ASSERT_NE(window, nullptr);
    test::ChooseMenuItem(*window, cmd::kExportGrid, "Export File");
    SetResvInversionDialogsFactory(nullptr);
    EXPECT_TRUE(messages.requests().empty()) << messages.last();

    const std::string text = test::TempDir::Read(dir / "plan.dat");
    const std::optional<test::Res3dinvLayout> layout = test::ReadRes3dinvLayout(text, 30.0);
    ASSERT_TRUE(layout) << text.substr(0, 300);
    EXPECT_EQ(layout->lines, 3);
    EXPECT_NEAR(layout->gap, 5.0, 0.01);
    ASSERT_FALSE(layout->offsets.empty());
    std::set<long> found;
    for (const double offset : layout->offsets) {
        const double line = std::round(offset / 5.0) * 5.0;
        EXPECT_NEAR(offset, line, 0.1);  // the title keeps the centre to a decimetre
        found.insert(std::lround(line));
    }
    EXPECT_EQ(found, (std::set<long>{0, 5, 10}));
}

TEST_F(ResvPlotMenu, AGeographicSurveyOutsideUtmModeIsRefusedWithNoWindow) {
    const struct {
        const char* item;
        const char* text;
    } cases[] = {
        {kSurface,
         "3D plot for Resivane with GPS can\n be done in UTM mode only\nGo to Gps/Utm setup and "
         "enable it."},
        {kMap,
         "2D contour plot for Resivane with GPS can\n be done in UTM mode only.\nGo to Gps/Utm "
         "setup and enable it."},
    };
    OpenSurvey(test::ResistivityStationFile());
    doc->m_bGeographic = 1;
    doc->m_bUtmMode = 0;
    for (const auto& c : cases) {
        messages.Clear();
        MarkEveryLine(false);
        ASSERT_TRUE(Choose(view, LineAt(), c.item)) << c.item;
        ASSERT_EQ(messages.requests().size(), 1u) << c.item;
        EXPECT_EQ(messages.last(), c.text);
        EXPECT_EQ(messages.requests().back().icon, MsgIcon::Stop);
        EXPECT_TRUE(dialogs.titles.empty()) << c.item;
        EXPECT_TRUE(PlotWindows().empty()) << c.item;
    }
    // In UTM mode the lines are asked for.
    doc->m_bUtmMode = 1;
    messages.Clear();
    ASSERT_TRUE(Choose(view, LineAt(), kMap));
    EXPECT_EQ(dialogs.titles, (std::vector<std::string>{"Resivane Geometry"}));
    EXPECT_EQ(PlotWindows().size(), 1u);
}

// OK without a line marked draws nothing and keeps nothing of what was typed: the sample
// interval (the survey's and the program's) and the log10 choice stay as they were.
TEST_F(ResvPlotMenu, OkWithoutALineSaysSoAndCancelDoesNothing) {
    OpenSurvey(test::ResistivityStationFile());
    const double interval = doc->m_dSampleInterval,
                 programInterval = AppDocumentSettings().g_dSampleInterval;
    const int log10 = doc->m_bResvLog10;
    for (const char* item : {kSurface, kMap}) {
        SCOPED_TRACE(item);
        messages.Clear();
        dialogs.answer = wxID_OK;
        dialogs.inspect = [log10](wxDialog& d) {
            auto* lines = dynamic_cast<CResvGeomtryDlg*>(&d);
            ASSERT_NE(lines, nullptr);
            static_cast<wxTextCtrl*>(lines->FindWindow(CResvGeomtryDlg::kIdSampleInterval))
                ->ChangeValue("7.5");
            static_cast<wxCheckBox*>(lines->FindWindow(CResvGeomtryDlg::kIdLog10))
                ->SetValue(!log10);
            lines->OnOkButton();
        };
        ASSERT_TRUE(Choose(view, LineAt(), item));
        EXPECT_EQ(messages.last(), "No lines selected for plotting.");
        EXPECT_TRUE(PlotWindows().empty());
        EXPECT_EQ(doc->m_nResvPoints, 0);
        EXPECT_EQ(doc->m_dSampleInterval, interval);
        EXPECT_EQ(AppDocumentSettings().g_dSampleInterval, programInterval);
        EXPECT_EQ(doc->m_bResvLog10, log10);
    }

    messages.Clear();
    dialogs.answer = wxID_CANCEL;
    dialogs.inspect = nullptr;
    ASSERT_TRUE(Choose(view, GridAt(), kMap));
    EXPECT_TRUE(messages.requests().empty()) << messages.last();
    EXPECT_TRUE(PlotWindows().empty());
}

// What the plot refuses after the lines were chosen: a line whose array has no dipole
// length, and lines whose readings are all deleted.
TEST_F(ResvPlotMenu, LinesThatCannotBeDrawnAreRefusedByName) {
    const struct {
        const char* what;
        std::function<void(CTarvex96Doc&)> spoil;
        const char* message;
    } cases[] = {
        {"a zero dipole",
         [](CTarvex96Doc& d) {
             TFieldNote note = d.m_pLineNoteArray->GetAt(1);
             note.SetGeometry(note.GetF(), 0.0, note.GetS(), note.GetC(), 0, 0);
             d.m_pLineNoteArray->SetAt(1, note);
         },
         "Line 2: the dipole lengths P = 0 m and C = 2 m must both be above 0.\nCorrect its "
         "geometry in Survey "
         "Setup > EM Geometry."},
        {"no reading left",
         [](CTarvex96Doc& d) {
             for (int r = 0; r <= d.m_pReadingArray->GetLastIndex(); ++r)
                 d.m_pReadingArray->FlagValue(r, 0);
         },
         kNoResvPointsText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenSurvey(test::ResistivityStationFile());
        c.spoil(*doc);
        MarkEveryLine(false);
        ASSERT_TRUE(Choose(view, LineAt(), kMap));
        EXPECT_EQ(messages.last(), c.message);
        EXPECT_TRUE(PlotWindows().empty());
        EXPECT_EQ(doc->m_nResvPoints, 0);
        messages.Clear();
        manager.CloseDocuments(true);
    }
}

}  // namespace
}  // namespace tarvex
