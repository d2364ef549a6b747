// "Plot resistivity map" and "Plot resistivity surface" chosen from the map window's pop-up
// menus of a resistivity survey, as a user does: the geometry list asks for the lines, and
// the contour or 3-D window shows their apparent resistivity.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <cmath>
#include <map>
#include <memory>

#include "settings/settings.h"
#include "export/resistivity/resv_line_data.h"
#include "export/ui/resv_geometry_dlg.h"
#include "export/ui/resv_plot_command.h"
#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "support/resistivity_survey.h"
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
    } popups[] = {{"Line", LineAt(), "Delete Line"}, {"Segment", SegmentAt(), "Delete Segment"},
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

// The survey whose apparent resistivity at every extracted point (placed by the array
// offset behind where its reading was logged) is 10 to the plane: the points' places and
// geometric factors come from a first opening, the readings follow from them.
std::string PlaneSurveyText(ResvPlotMenu& f, CTarvex96Doc*& doc) {
    const std::string flat = test::ResistivityFieldStationFile([](double, double) { return 1000.0; });
    doc = f.Open(f.dir.Write("flat.stn", flat).string());
    EXPECT_NE(doc, nullptr);
    if (!doc) return {};
    ResvLineData points;
    EXPECT_EQ(GetResvLineData(*doc, {0, 1}, {0, 0}, 0, 0, points), 1);
    EXPECT_EQ(points.count, 18);
    std::map<int, double> reading;  // by reading index
    for (int k = 0; k < points.count; ++k)
        reading[points.readingIndex[k]] = std::pow(10.0, PlaneLog10(points.x[k], points.y[k])) / (points.rho[k] / 1000.0);
    f.manager.CloseDocuments(true);
    doc = nullptr;
    // The file's readings run line by line, nine to a line, 1 m apart from x = 1 m.
    return test::ResistivityFieldStationFile([&reading](double x, double y) {
        const int index = static_cast<int>(std::lround(y / 5.0)) * 9 + static_cast<int>(std::lround(x)) - 1;
        return reading.count(index) ? reading[index] : 0.0;
    });
}

TEST_F(ResvPlotMenu, TheWindowGridsTheApparentResistivityOfTheMarkedLines) {
    const struct {
        const char* popup;
        const char* item;
        bool log10;
        bool twoD;
    } cases[] = {{"Line", kMap, true, true}, {"Grid", kSurface, false, false}, {"Segment", kMap, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + " > " + c.item);
        OpenSurvey(PlaneSurveyText(*this, doc));
        // The points the plot is made of lie on the plane in log10.
        ResvLineData points;
        ASSERT_EQ(GetResvLineData(*doc, {0, 1}, {0, 0}, 0, 0, points), 1);
        ASSERT_EQ(points.count, 18);
        for (int k = 0; k < points.count; ++k)
            ASSERT_NEAR(std::log10(points.rho[k]), PlaneLog10(points.x[k], points.y[k]), 1e-5) << k;

        MarkEveryLine(c.log10);
        const wxPoint at = c.popup == std::string("Line") ? LineAt() : c.popup == std::string("Grid") ? GridAt() : SegmentAt();
        ASSERT_TRUE(Choose(view, at, c.item));
        EXPECT_TRUE(messages.requests().empty()) << messages.last();
        EXPECT_EQ(dialogs.titles, (std::vector<std::string>{"Resivane Geometry"}));
        EXPECT_TRUE(logShown);
        EXPECT_EQ(doc->m_bResvLog10, c.log10 ? 1 : 0);
        const std::vector<CReading3DView*> windows = PlotWindows();
        ASSERT_EQ(windows.size(), 1u);
        EXPECT_EQ(windows[0]->Is2D(), c.twoD);
        EXPECT_EQ(windows[0]->Title(), std::string("Resistivity data in XOY plan for N factor(s):1.0 ") +
                                           (c.log10 ? ". Log scale" : ""));
        EXPECT_EQ(doc->m_iPseudoSection, 0);
        EXPECT_EQ(doc->m_nResvPoints, 0);  // the window took the points

        // Every node with a value sits on the plane, to within what the linear interpolation
        // of resistivity between two lines 5 m apart makes of a logarithmic field.
        const GridNodes& nodes = windows[0]->Nodes();
        ASSERT_TRUE(nodes.HasNodes());
        int filled = 0;
        for (int i = 0; i < nodes.nx; ++i)
            for (int j = 0; j < nodes.ny; ++j) {
                const double v = nodes.Value(i, j);
                if (v >= kGridBlank) continue;
                ++filled;
                const double log10 = c.log10 ? v : std::log10(v);
                ASSERT_NEAR(log10, PlaneLog10(nodes.X(i), nodes.Y(j)), 0.005) << i << ", " << j;
            }
        EXPECT_GT(filled, nodes.nx * nodes.ny / 2);
        // The read-out names the reading a node stands for.
        const int centre = nodes.Reading(nodes.nx / 2, nodes.ny / 2);
        EXPECT_GE(centre, 0);
        EXPECT_LE(centre, doc->m_pReadingArray->GetLastIndex());

        messages.Clear();
        dialogs.titles.clear();
        manager.CloseDocuments(true);
    }
}

TEST_F(ResvPlotMenu, AGeographicSurveyOutsideUtmModeIsRefusedWithNoWindow) {
    const struct {
        const char* item;
        const char* text;
    } cases[] = {
        {kSurface, "3D plot for Resivane with GPS can\n be done in UTM mode only\nGo to Gps/Utm setup and enable it."},
        {kMap, "2D contour plot for Resivane with GPS can\n be done in UTM mode only.\nGo to Gps/Utm setup and enable it."},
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
    const double interval = doc->m_dSampleInterval, programInterval = AppSettings().document.g_dSampleInterval;
    const int log10 = doc->m_bResvLog10;
    for (const char* item : {kSurface, kMap}) {
        SCOPED_TRACE(item);
        messages.Clear();
        dialogs.answer = wxID_OK;
        dialogs.inspect = [log10](wxDialog& d) {
            auto* lines = dynamic_cast<CResvGeomtryDlg*>(&d);
            ASSERT_NE(lines, nullptr);
            static_cast<wxTextCtrl*>(lines->FindWindow(CResvGeomtryDlg::kIdSampleInterval))->ChangeValue("7.5");
            static_cast<wxCheckBox*>(lines->FindWindow(CResvGeomtryDlg::kIdLog10))->SetValue(!log10);
            lines->OnOkButton();
        };
        ASSERT_TRUE(Choose(view, LineAt(), item));
        EXPECT_EQ(messages.last(), "No lines selected for plotting.");
        EXPECT_TRUE(PlotWindows().empty());
        EXPECT_EQ(doc->m_nResvPoints, 0);
        EXPECT_EQ(doc->m_dSampleInterval, interval);
        EXPECT_EQ(AppSettings().document.g_dSampleInterval, programInterval);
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
         "Line 2: the dipole lengths P = 0 m and C = 2 m must both be above 0.\nCorrect its geometry in Survey "
         "Setup > EM Geometry."},
        {"no reading left",
         [](CTarvex96Doc& d) {
             for (int r = 0; r <= d.m_pReadingArray->GetLastIndex(); ++r) d.m_pReadingArray->FlagValue(r, 0);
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
