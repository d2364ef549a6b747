// The contour and 3-D window under a virtual display, opened on generated surveys through
// the map's plot commands: its picture, header and footer, the grid export, the panes of the
// node under the mouse, the colour scale and shading, the channel setup, Set Grids, the 3-D
// surface's mouse handling, printing, the refusals and the resistivity slots.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "gui/command_ids.h"
#include "instruments/station/station_line_writer.h"
#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/grid/grid.h"
#include "model/open/document_templates.h"
#include "model/ui/contour_view_hooks.h"
#include "model/ui/doc_view_classes.h"
#include "model/view_state/plot_state.h"
#include "platform/chart/ui/chart_window.h"
#include "platform/message_box.h"
#include "settings/view_settings.h"
#include "support/time_merged_set.h"
#include "support/ui/kept_screens.h"
#include "support/ui/menu_choice.h"
#include "support/ui/program_fixture.h"
#include "support/views/plots/error_summary.h"
#include "views/plots/contour_plot_state.h"
#include "views/plots/ui/field_vert_scale.h"
#include "views/plots/ui/plot_context_menu.h"
#include "views/plots/ui/plot_sens_sel_dlg.h"
#include "views/plots/ui/reading_3d_view.h"
#include "views/plots/ui/reading_view.h"
#include "views/plots/ui/set_grids_dlg.h"

namespace tarvex {
namespace {

// The smooth field the generated survey samples, nT.
double Field(double x, double y) {
    // Values stay within 47960 to 48040 nT. One full wave is about 113 m in x and 188 m in y, long
    // against the 5 m line spacing, so gridding reproduces it closely.
    return 48000.0 + 40.0 * std::sin(x / 18.0) * std::cos(y / 30.0);
}

// `lines` lines `gap` metres apart, each a mark at its start, `readings` readings evenly
// spaced up to the mark at its end `length` metres further (a mark's position is that of
// the last reading before it); the survey turned by `degrees` about the origin. Channel 1
// is the field at the reading, channel 2 the field plus 10 nT.
std::string LineSurvey(int lines, double gap, int readings, double length, double degrees,
                       double (*field)(double, double)) {
    std::string out;
    const double rate = 1.0;
    AppendSurveyHeaderLine(out, 0, 0, &rate);
    int tick = 0;
    // One counter serves marks and readings alike, so each record gets a later time than the one
    // before it and the order in the file is also the order in time.
    auto next = [&tick] {
        const int t = tick++;
        return StationTime{10, t / 3600 % 60 + t / 216000, t / 60 % 60, t % 60, 1, 2, 3};
    };
    const double a = degrees * M_PI / 180.0;
    // Takes u along the line and v across it to map x and y by an anticlockwise turn: at 90
    // degrees the point (1, 0) becomes (0, 1).
    auto turned = [a](double u, double v, double& x, double& y) {
        x = u * std::cos(a) - v * std::sin(a);
        y = u * std::sin(a) + v * std::cos(a);
    };
    for (int line = 0; line < lines; ++line) {
        const double v = gap * line;
        StationMark mark;
        mark.line = line;
        turned(0.0, v, mark.x, mark.y);
        AppendMarkLine(out, StationLayout::FixedColumns, mark, next());
        for (int r = 0; r < readings; ++r) {
            double x = 0, y = 0;
            // Readings start one step after the first mark and the last falls exactly on the end
            // mark. With 26 readings over 100 m they lie at 3.85 m, 7.69 m and so on up to 100 m.
            turned(length * (r + 1) / readings, v, x, y);
            // The field is sampled at the turned coordinates, so it stays fixed to the map axes
            // and only the direction of the lines changes with the angle.
            const double value = field(x, y);
            AppendReadingLine(out, StationLayout::FixedColumns, value, value + 10.0, next(), 0);
        }
        // The start mark's record is reused, which keeps the line number; the mark number,
        // position and reading counter are replaced for the end of the line.
        mark.mark = 1;
        turned(length, v, mark.x, mark.y);
        mark.counter = readings;
        AppendMarkLine(out, StationLayout::FixedColumns, mark, next());
    }
    return out;
}

// Twenty east-west lines 5 m apart from x = 0 to x = 100, 26 readings each.
std::string TwentyLineSurvey() { return LineSurvey(20, 5.0, 26, 100.0, 0.0, Field); }

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the CR LF pairs that the export tests look for. A file that cannot be
    // opened gives an empty string, which then fails the caller's comparison.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returns at most `count` lines, and only those ended by CR LF. A file with bare line feeds gives
// too few lines, so checking the size of the result also checks the line endings.
std::vector<std::string> CrLfLines(const std::string& text, std::size_t count) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (lines.size() < count) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) break;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

bool IsGrey(std::int32_t colour) {
    // Colours are packed with red in the lowest byte, then green, then blue.
    const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    return r == g && g == b;
}

// How many of the chart's band colours the picture shows.
int BandColoursShown(const wxImage& image, const chart::ChartModel& model) {
    std::set<std::int32_t> bands;
    for (const chart::ContourStyle& s : model.Styles()) bands.insert(s.fillColour);
    // Counts distinct colours, not pixels, so a large area of one band adds only 1. Only exact
    // matches count: blended pixels along edges and text are left out. Every third pixel each way
    // is enough for areas as wide as the bands.
    std::set<std::int32_t> seen;
    for (int x = 0; x < image.GetWidth(); x += 3)
        for (int y = 0; y < image.GetHeight(); y += 3) {
            // Packed in the same order as the fill colours of the styles, so that the two can be
            // compared as whole numbers.
            const std::int32_t c =
                image.GetRed(x, y) | image.GetGreen(x, y) << 8 | image.GetBlue(x, y) << 16;
            if (bands.count(c)) seen.insert(c);
        }
    return static_cast<int>(seen.size());
}

using test::KeepScreen;

// Fixture that opens a generated survey and drives its plot window through menu commands. The
// dialogs are answered by hooks held in global state, so each test installs its own answer and
// both ends of the test clear it.
class ContourWindow : public test::ProgramFixture {
protected:
    void SetUp() override {
        test::ProgramFixture::SetUp();
        // The plot state outlives a window, including the sensor choice that one of the tests
        // makes. Starting from defaults keeps the result of a test independent of the order in
        // which tests run.
        ContourState() = ContourPlotState();
        PlotState().nSurfaceKind = 0;
        PlotDialogRunnerHook() = nullptr;
        GridPathRunnerHook() = nullptr;
    }
    void TearDown() override {
        // Hooks and slots installed by a test may hold references to its local variables or to the
        // fixture. They are emptied before the base class shuts the program down, so nothing run
        // during or after that can call into a finished test.
        PlotDialogRunnerHook() = nullptr;
        GridPathRunnerHook() = nullptr;
        SetPseudosectionBuilder(nullptr);
        SetInversionExporter(nullptr);
        test::ProgramFixture::TearDown();
    }

    CTarvex96Doc* OpenSurvey() { return Open(dir.Write("grid.stn", TwentyLineSurvey()).string()); }

    // The generated survey opened and plotted with the map's command; null when either fails.
    CReading3DView* PlotSurvey(int command, CTarvex96Doc*& doc) {
        // The document is handed back even when plotting fails, so a caller can tell a survey that
        // did not open from a plot that was refused.
        doc = OpenSurvey();
        return doc ? Plot(*doc, command) : nullptr;
    }

    // The map's Line > "Plot Mag Field in 2D Contours" (or "in 3D Surface"), sent to the map
    // window as its pop-up menu sends it; the window it opens, or null.
    CReading3DView* Plot(CTarvex96Doc& doc, int command) {
        wxView* map = doc.GetFirstView();
        if (!map) return nullptr;
        wxMDIChildFrame* child = Activate(map);
        wxCommandEvent click(wxEVT_MENU, command);
        click.SetEventObject(child);
        // The event is handled before this call returns, so a window opened by the command is
        // already in the view list searched below.
        child->ProcessWindowEvent(click);
        // Returns the first contour view in the list. When the document already has one, the
        // result is the earlier window and not the one just opened; callers that open two must
        // look through the views themselves.
        for (wxView* view : doc.GetViewsVector())
            if (auto* contour = dynamic_cast<CReading3DView*>(view)) {
                Activate(contour);
                return contour;
            }
        return nullptr;
    }

    static wxMDIChildFrame* FrameOf(CReading3DView* view) {
        return wxDynamicCast(view->GetFrame(), wxMDIChildFrame);
    }

    static std::string Pane(CReading3DView& view, int id) {
        wxString text;
        view.StatusPaneText(id, text);
        return text.utf8_string();
    }

    // File > Export File answered with `path`; what the save dialog offered is kept.
    void ExportTo(CReading3DView& view, const std::filesystem::path& path) {
        // Stands in for showing the save dialog: it records what the dialog was set up with and
        // answers OK with the given path. The path is captured by value because the hook stays
        // installed after this helper returns, until it is replaced or the test ends.
        GridPathRunnerHook() = [this, path](wxFileDialog& dialog, wxString& chosen) {
            offeredWildcard = dialog.GetWildcard().utf8_string();
            offeredOverwritePrompt = dialog.HasFlag(wxFD_OVERWRITE_PROMPT);
            chosen = wxString::FromUTF8(path.string());
            return static_cast<int>(wxID_OK);
        };
        test::ChooseMenuItem(*FrameOf(&view), cmd::kExportGrid, "Export File");
    }

    // Set Min and Max Field with the dialog's fields changed by `fill`.
    void SetMinMax(CReading3DView& view, std::function<void(CFieldVertScale&)> fill) {
        // The callback writes to the dialog's members directly and the dialog then counts as
        // confirmed. Fields the callback leaves alone keep the values the view put there.
        PlotDialogRunnerHook() = [fill](wxDialog& dialog) {
            if (auto* scale = dynamic_cast<CFieldVertScale*>(&dialog)) fill(*scale);
            return static_cast<int>(wxID_OK);
        };
        test::ChooseMenuItem(*FrameOf(&view), cmd::kSetMinMaxField, "Set Min and Max Field");
        // Cleared at once, so a later command does not meet this answer by accident.
        PlotDialogRunnerHook() = nullptr;
    }

    std::string offeredWildcard;
    bool offeredOverwritePrompt = false;
};

// The 2-D and 3-D windows of one survey are told apart by their tabs.
TEST_F(ContourWindow, TheContourAndTheSurfaceWindowsNameThemselves) {
    CTarvex96Doc* doc = nullptr;
    ASSERT_NE(PlotSurvey(cmd::kPlotContours, doc), nullptr);
    // The result only has to be non-null here; the titles are read from the document's view list,
    // in the order in which the windows were opened.
    ASSERT_NE(Plot(*doc, cmd::kPlotSurface), nullptr);
    std::vector<std::string> titles;
    for (wxView* view : doc->GetViewsVector())
        titles.push_back(view->GetFrame()->GetLabel().utf8_string());
    EXPECT_EQ(titles,
              (std::vector<std::string>{"grid.stn - Map", "grid.stn - 2-D", "grid.stn - 3-D"}));
}

TEST_F(ContourWindow, TwoDContoursShowColourBandsLegendHeaderAndFooter) {
    CTarvex96Doc* doc = nullptr;
    CReading3DView* view = PlotSurvey(cmd::kPlotContours, doc);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Chart(), nullptr);
    const chart::ChartModel& model = view->Chart()->Model();
    const std::string channel = doc->m_aChannelNames[0];
    EXPECT_EQ(view->Title(), "Plotting Mag Field in 2D Contours for " + channel);
    EXPECT_EQ(model.Header(), std::vector<std::string>{view->Title()});
    EXPECT_EQ(model.Footer(),
              std::vector<std::string>{"Ctrl+left mouse: drag to Zoom. Press \"r\" to reset."});
    EXPECT_EQ(model.Mode(), chart::ChartMode::Contour2D);
    EXPECT_TRUE(model.LegendShown());
    EXPECT_GT(model.Levels().size(), 3u);
    EXPECT_EQ(view->Nodes().nx, 100);
    // Both extremes lie inside the survey: on the line y = 0 the field peaks at x = 28.3 m and is
    // lowest at 84.8 m. The nearest reading is within 2 m of each, where the field differs by far
    // less than the 3 nT allowed.
    EXPECT_NEAR(view->DataMin(), 48000.0 - 40.0, 3.0);
    EXPECT_NEAR(view->DataMax(), 48000.0 + 40.0, 3.0);

    // The picture holds several band colours.
    view->GetFrame()->SetSize(900, 700);
    // Lets the pending size events run, so that the chart is laid out for the new size before it
    // is drawn.
    wxYield();
    const wxImage image = view->RenderToBitmap().ConvertToImage();
    EXPECT_GE(BandColoursShown(image, model), 4);
    KeepScreen(image, "contour_2d.png");
}

// A quiet field: less than a nanotesla either side of 48005 nT.
double QuietField(double x, double y) {
    // The whole range is 1.6 nT, from 48004.2 to 48005.8, so labels rounded to whole nanotesla
    // would repeat from band to band.
    return 48005.0 + 0.8 * std::sin(x / 18.0) * std::cos(y / 30.0);
}

TEST_F(ContourWindow, LegendLabelsOfAQuietFieldTellTheBandsApart) {
    CTarvex96Doc* doc =
        Open(dir.Write("quiet.stn", LineSurvey(20, 5.0, 26, 100.0, 0.0, QuietField)).string());
    ASSERT_NE(doc, nullptr);
    CReading3DView* view = Plot(*doc, cmd::kPlotContours);
    ASSERT_NE(view, nullptr);
    const chart::ChartModel& model = view->Chart()->Model();
    // Both ways of choosing levels are covered, because each produces its own level values and so
    // its own need for decimals. Twelve bands over 1.6 nT lie about 0.13 nT apart on average.
    for (int colours : {0, 12}) {  // the plain levels, then twelve equalized colours
        if (colours)
            SetMinMax(*view, [colours](CFieldVertScale& d) {
                d.m_bEqualize = 1;
                d.m_nColours = colours;
            });
        // The layout is computed for a given rectangle with a fixed text measure, so the number of
        // labels does not depend on the size of the window or the fonts of the machine.
        const chart::ChartLayout layout =
            chart::ComputeLayout(model, {0, 0, 900, 700}, chart::FixedTextMeasure());
        ASSERT_GT(layout.legendLabels.size(), 3u) << colours;
        // Comparing neighbours is enough: the labels run in order of level, so two that read alike
        // would stand next to each other.
        for (std::size_t k = 1; k < layout.legendLabels.size(); ++k)
            EXPECT_NE(layout.legendLabels[k].text, layout.legendLabels[k - 1].text)
                << colours << " colours, label " << k;
        // The labels must show the full field value, 48004 or 48005 and a fraction, and not an
        // offset from some base.
        EXPECT_EQ(layout.legendLabels.front().text.rfind("4800", 0), 0u)
            << layout.legendLabels.front().text;
    }
}

TEST_F(ContourWindow, FileExportWritesTheSurferGridThatGdalReads) {
    CTarvex96Doc* doc = nullptr;
    CReading3DView* view = PlotSurvey(cmd::kPlotContours, doc);
    ASSERT_NE(view, nullptr);
    // Given without an extension on purpose, to see that the export adds one.
    const std::filesystem::path out = dir.path() / "out";
    ExportTo(*view, out);
    EXPECT_EQ(offeredWildcard, "ASCII GRID Files (*.grd)|*.grd");
    EXPECT_TRUE(offeredOverwritePrompt);
    const std::filesystem::path grd = dir.path() / "out.grd";  // the default extension
    ASSERT_TRUE(std::filesystem::exists(grd));
    const std::vector<std::string> lines = CrLfLines(ReadFile(grd), 5);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "DSAA");
    // The header gives the node counts, then the x bounds, the y bounds and the value range, each
    // on its own line. The bounds are those of the survey: 100 m along the lines and 19 gaps of 5
    // m across them.
    EXPECT_EQ(lines[1], "100 100");
    EXPECT_EQ(lines[2], "0.00 100.00");
    EXPECT_EQ(lines[3], "0.00 95.00");
    char shown[64];
    // The range written is the one shown on the chart, not the range of the data. The two differ
    // once the user narrows the display, which the shading test below makes use of.
    std::snprintf(shown, sizeof shown, "%.5lf %.5lf", view->ShownMin(), view->ShownMax());
    EXPECT_EQ(lines[4], shown);

    // Skipping leaves the test here, after the header has been checked, so a machine without the
    // tool still tests the format itself.
    if (std::system("command -v gdalinfo >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "gdalinfo is not installed";
    const std::filesystem::path report = dir.path() / "gdalinfo.txt";
    ASSERT_EQ(
        std::system(("gdalinfo '" + grd.string() + "' > '" + report.string() + "' 2>&1").c_str()),
        0);
    const std::string info = ReadFile(report);
    EXPECT_NE(info.find("Driver: GSAG/Golden Software ASCII Grid (.grd)"), std::string::npos)
        << info;
    EXPECT_NE(info.find("Size is 100, 100"), std::string::npos) << info;
    // Nodes without data carry this very large number. The other tests treat values of 1e38 and
    // above as blank for the same reason.
    EXPECT_NE(info.find("NoData Value=1.70141e+38"), std::string::npos) << info;
}

TEST_F(ContourWindow, HoverShowsTheReadingKeptAtTheNodeAndNothingOutsideTheGrid) {
    CTarvex96Doc* doc = nullptr;
    CReading3DView* view = PlotSurvey(cmd::kPlotContours, doc);
    ASSERT_NE(view, nullptr);
    view->GetFrame()->SetSize(900, 700);
    wxYield();
    view->RenderToBitmap();  // lays the chart out as the window paints it
    view->Chart()->Refresh();
    // Paints immediately instead of waiting for the event loop, so that the positions used below
    // belong to the window as it stands on the screen.
    view->Chart()->Update();
    const GridNodes& nodes = view->Nodes();
    // A node that keeps a reading of its own (not a gap fill far from one).
    int ni = -1, nj = -1;
    // The search starts ten nodes in from the edge and stops at the first node with both a reading
    // and a position, since the panes need both.
    for (int i = 10; i < nodes.nx && ni < 0; ++i)
        for (int j = 10; j < nodes.ny && ni < 0; ++j)
            if (nodes.Reading(i, j) >= 0 && nodes.Position(i, j) >= 0) ni = i, nj = j;
    ASSERT_GE(ni, 0);
    const chart::Pixel at = view->Chart()->Unpick(ni, nj);
    view->Hover(at.x, at.y);
    ASSERT_TRUE(view->PickValid());
    // A node's place is rounded to a whole pixel, and picking that pixel may land on a
    // neighbouring node. The expected texts are therefore taken from the node picked and not from
    // the one searched for.
    const chart::NodeIndex picked = view->Chart()->Pick(at.x, at.y);
    const int reading = nodes.Reading(picked.i, picked.j);
    const int position = nodes.Position(picked.i, picked.j);
    EXPECT_EQ(Pane(*view, cmd::kPaneReading), "Reading Number: " + std::to_string(reading));
    char field[64];
    std::snprintf(field, sizeof field, "FIELD: %.3f",
                  doc->m_pReadingArray->GetValue(reading, 0) / 1000.0);
    EXPECT_EQ(Pane(*view, cmd::kPaneField), field);
    EXPECT_EQ(Pane(*view, cmd::kPaneLine),
              "LN: " + std::to_string(doc->m_pPositionArray->GetLine(position)));
    EXPECT_EQ(Pane(*view, cmd::kPaneMark),
              "MK: " + std::to_string(doc->m_pPositionArray->GetMark(position)));
    EXPECT_EQ(Pane(*view, cmd::kPaneX).rfind("X: ", 0), 0u);
    EXPECT_FALSE(Pane(*view, cmd::kPaneDateTime).empty());

    // Outside the grid: no reading, but X and Y still follow the mouse in 2-D.
    view->Hover(2, 2);
    EXPECT_FALSE(view->PickValid());
    for (int id :
         {cmd::kPaneLine, cmd::kPaneMark, cmd::kPaneReading, cmd::kPaneField, cmd::kPaneDateTime})
        EXPECT_EQ(Pane(*view, id), "") << id;
    EXPECT_EQ(Pane(*view, cmd::kPaneX).rfind("X: ", 0), 0u);
    EXPECT_EQ(Pane(*view, cmd::kPaneY).rfind("Y: ", 0), 0u);
}

TEST_F(ContourWindow, EqualizedColoursGiveQuantileLevelsAndShadingTurnsTheMapGrey) {
    CTarvex96Doc* doc = nullptr;
    CReading3DView* view = PlotSurvey(cmd::kPlotContours, doc);
    ASSERT_NE(view, nullptr);
    const chart::ChartModel& model = view->Chart()->Model();

    // Equalized colours place the levels at quantiles of the data, so they are set explicitly
    // instead of being spaced evenly by the chart.
    SetMinMax(*view, [](CFieldVertScale& d) {
        d.m_bEqualize = 1;
        d.m_nColours = 12;
    });
    EXPECT_TRUE(model.HasExplicitLevels());
    EXPECT_EQ(model.Levels().size(), 12u);
    // The number of colours is written back to the program's view settings and not only to this
    // window.
    EXPECT_EQ(AppViewSettings().m_nTotalColors, 12);
    EXPECT_TRUE(model.LegendShown());

    // A narrower shown range clips the chart's values, then shading greys the map.
    const double dataMax = view->DataMax();
    SetMinMax(*view, [](CFieldVertScale& d) {
        // The data run from about 47960 to 48040 nT, so this range cuts off both ends.
        d.m_fMinField = 47990.0f;
        d.m_fMaxField = 48010.0f;
        d.m_bShadedRelief = 1;
    });
    EXPECT_TRUE(view->Clipped());
    EXPECT_TRUE(view->Shaded());
    // Shading replaces the band colours by greys, so a colour legend would have nothing to
    // explain. It is hidden, and its menu item is disabled as well.
    EXPECT_FALSE(model.LegendShown());
    for (const chart::ContourStyle& s : model.Styles())
        EXPECT_TRUE(IsGrey(s.fillColour)) << std::hex << s.fillColour;
    std::unique_ptr<wxMenu> popup = view->ContextMenu();
    EXPECT_FALSE(popup->IsEnabled(cmd::kPlotColourLegend));

    // The export still writes the nodes as gridded, above the shown maximum.
    const std::filesystem::path grd = dir.path() / "shaded.grd";
    ExportTo(*view, grd);
    const std::string text = ReadFile(grd);
    const std::vector<std::string> head = CrLfLines(text, 5);
    ASSERT_EQ(head.size(), 5u);
    // The header states the narrowed range although the nodes below it go beyond that range.
    EXPECT_EQ(head[4], "47990.00000 48010.00000");
    double largest = -1e30;
    // Reading starts right after the value range, so the header's own numbers cannot be mistaken
    // for nodes.
    std::istringstream values(text.substr(text.find(head[4]) + head[4].size()));
    for (double v; values >> v;)
        if (v < 1e38) largest = std::max(largest, v);
    // With six significant digits a value near 48040 is written in steps of 0.1, so it is off by
    // 0.05 at most.
    EXPECT_NEAR(largest, dataMax, 0.05);  // six significant digits
}

TEST_F(ContourWindow, MinimumAboveMaximumIsRefusedAndAsksAgain) {
    CTarvex96Doc* doc = nullptr;
    CReading3DView* view = PlotSurvey(cmd::kPlotContours, doc);
    ASSERT_NE(view, nullptr);
    int shown = 0;
    PlotDialogRunnerHook() = [&shown](wxDialog& dialog) {
        auto* scale = dynamic_cast<CFieldVertScale*>(&dialog);
        if (!scale) return static_cast<int>(wxID_CANCEL);
        // The first time the dialog is confirmed with the limits crossed, the second time it is
        // cancelled. Without the cancel the view would go on asking for ever.
        if (++shown == 1) {
            scale->m_fMinField = 48020.0f;
            scale->m_fMaxField = 48010.0f;
            return static_cast<int>(wxID_OK);
        }
        return static_cast<int>(wxID_CANCEL);
    };
    const double before = view->ShownMax();
    view->OnSetMinMaxField();
    // Two runs show that the refusal brings the dialog back instead of closing it; the unchanged
    // range below shows that the crossed limits were dropped.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{
                  "minimum field value cannot be greater than maximum field value  "});
    EXPECT_EQ(view->ShownMax(), before);
    EXPECT_FALSE(view->Clipped());
}

TEST_F(ContourWindow, ThreeDSurfaceTurnsWithTheMouseZoomsWithCtrlAndResetsWithR) {
    CTarvex96Doc* doc = nullptr;
    CReading3DView* view = PlotSurvey(cmd::kPlotSurface, doc);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Title(),
              std::string("Plotting Mag Field in 3D Surface for ") + doc->m_aChannelNames[0]);
    chart::ChartWindow* chart = view->Chart();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Model().Mode(), chart::ChartMode::Surface3D);
    view->GetFrame()->SetSize(900, 700);
    wxYield();
    view->RenderToBitmap();

    // Sends press, two moves and release straight to the chart's event handlers, so neither a real
    // pointer nor keyboard focus is needed. The button counts as down for all but the release, as
    // in a real drag.
    auto drag = [chart](bool ctrl, wxPoint from, wxPoint to) {
        auto send = [chart, ctrl](wxEventType type, wxPoint at, bool down) {
            wxMouseEvent e(type);
            e.SetPosition(at);
            e.SetControlDown(ctrl);
            e.SetLeftDown(down);
            e.SetEventObject(chart);
            chart->ProcessWindowEvent(e);
        };
        send(wxEVT_LEFT_DOWN, from, true);
        send(wxEVT_MOTION, (from + to) / 2, true);
        send(wxEVT_MOTION, to, true);
        send(wxEVT_LEFT_UP, to, false);
    };
    // A copy, so it keeps the starting angles while the chart's own camera turns.
    const chart::ChartCamera start = chart->Model().ViewCamera();
    drag(false, wxPoint(300, 300), wxPoint(420, 340));
    EXPECT_NE(chart->Model().ViewCamera().azimuth, start.azimuth);
    // With Ctrl held the same gesture spans a rectangle to zoom into instead of turning the
    // surface.
    drag(true, wxPoint(300, 250), wxPoint(500, 400));
    EXPECT_GT(chart->Model().Magnification(), 1.0);

    wxKeyEvent r(wxEVT_CHAR);
    // An event built by hand carries no key. Both codes are filled in, so the handler finds the
    // letter whichever of the two it reads.
    r.m_keyCode = 'r';
    r.m_uniChar = 'r';
    r.SetEventObject(chart);
    chart->ProcessWindowEvent(r);
    // Exact equality is right here: the reset puts the stored start values back rather than
    // turning the surface back by the same amount.
    EXPECT_EQ(chart->Model().ViewCamera().azimuth, start.azimuth);
    EXPECT_EQ(chart->Model().Magnification(), 1.0);
    const wxImage image = view->RenderToBitmap().ConvertToImage();
    EXPECT_GE(BandColoursShown(image, chart->Model()), 4);
    KeepScreen(image, "surface_3d.png");
}

TEST_F(ContourWindow, MoreThanOneSensorIsRefusedAndOneSensorChangesTheChannel) {
    CTarvex96Doc* doc = OpenSurvey();
    ASSERT_NE(doc, nullptr);
    ASSERT_GE(doc->m_nChannelCount, 2);
    CReading3DView* view = Plot(*doc, cmd::kPlotContours);
    ASSERT_NE(view, nullptr);
    const std::string title = view->Title();
    // Installs the answer for the next sensor dialog. The flags are captured by value because the
    // hook runs later, when the menu item is chosen and this call has long returned.
    auto choose = [](std::vector<int> wanted) {
        PlotDialogRunnerHook() = [wanted](wxDialog& dialog) {
            auto* sensors = dynamic_cast<CPlotSensSelDlg*>(&dialog);
            if (!sensors) return static_cast<int>(wxID_CANCEL);
            EXPECT_EQ(dialog.GetTitle(), "Plot Sensors Setup");
            // The dialog is never really shown, so the transfers that normally come with opening
            // and confirming it are made by hand: this one fills the list, the one below reads the
            // selection back.
            sensors->TransferDataToWindow();
            // Each entry is set explicitly, selected or not, so a selection the dialog starts with
            // cannot slip into the result.
            for (std::size_t k = 0; k < sensors->List()->GetItemCount(); ++k)
                if (k < wanted.size() && wanted[k])
                    sensors->List()->Select(k);
                else
                    sensors->List()->Select(k, false);
            sensors->TransferDataFromWindow();
            return static_cast<int>(wxID_OK);
        };
    };
    choose({1, 1});
    test::ChooseMenuItem(*FrameOf(view), cmd::kPlotSensorsSetup, "Plot Sensors Setup");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"ALLOW ONLY ONE SENSOR AT A TIME"});
    EXPECT_EQ(view->Title(), title);
    // The refusal also trims the choice, so the view is not left with two sensors flagged while it
    // plots one.
    EXPECT_EQ(view->SensorFlags()[1], 0);  // only the first stays chosen

    const double firstMax = view->DataMax();
    choose({0, 1});
    test::ChooseMenuItem(*FrameOf(view), cmd::kPlotSensorsSetup, "Plot Sensors Setup");
    EXPECT_EQ(view->Sensor(), 1);
    EXPECT_EQ(view->Title(),
              std::string("Plotting Mag Field in 2D Contours for ") + doc->m_aChannelNames[1]);
    // Both channels were read at the same places, so the same readings land on the same nodes and
    // the 10 nT offset comes through the gridding unchanged.
    EXPECT_NEAR(view->DataMax(), firstMax + 10.0, 1e-6);  // channel 2 is 10 nT above channel 1
    // The choice is stored in the shared plot state too, not only in this view.
    EXPECT_EQ(ContourState().g_a3DPlotSensors[1], 1);
    EXPECT_EQ(ContourState().g_a3DPlotSensors[0], 0);
}

TEST_F(ContourWindow, SetGridsTakesTheCountsAndWidthsAndRegrids) {
    CTarvex96Doc* doc = nullptr;
    CReading3DView* view = PlotSurvey(cmd::kPlotContours, doc);
    ASSERT_NE(view, nullptr);
    std::string refused;
    PlotDialogRunnerHook() = [&](wxDialog& dialog) {
        auto* grids = dynamic_cast<CSetGrids*>(&dialog);
        if (!grids) return static_cast<int>(wxID_CANCEL);
        grids->TransferDataToWindow();
        EXPECT_EQ(grids->PointsX()->GetValue(), "100");
        // 100 m at 2 m: 51 nodes.
        grids->WidthX()->ChangeValue("2");
        grids->OnLeaveWidthX();
        EXPECT_EQ(grids->PointsX()->GetValue(), "51");
        // 95 m at 10 km is under one cell: refused, the old width comes back.
        const wxString before = grids->WidthY()->GetValue();
        grids->WidthY()->ChangeValue("10000");
        grids->OnLeaveWidthY();
        EXPECT_EQ(grids->WidthY()->GetValue(), before);
        // Here the count is given and the width follows from it: 95 m over 39 cells is about 2.44
        // m.
        grids->PointsY()->ChangeValue("40");
        EXPECT_TRUE(grids->TransferDataFromWindow());
        return static_cast<int>(wxID_OK);
    };
    test::ChooseMenuItem(*FrameOf(view), cmd::kSetGrids, "Set Grids (2D/3D Plot Only)");
    // A single message is expected: of the three edits only the width of 10 km was refused, and
    // confirming the dialog raised nothing further.
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"\"Width Y\" must give from 2 to 300 grid points: Number of "
                                       "grids cannot be less than 2."});
    EXPECT_EQ(view->Nodes().nx, 51);
    EXPECT_EQ(view->Nodes().ny, 40);
    EXPECT_DOUBLE_EQ(view->Nodes().cellX, 2.0);
    ASSERT_TRUE(view->Chart()->Model().Data());
    // The chart draws from its own data object, so this shows that the new grid reached the chart
    // as well as the view.
    EXPECT_EQ(view->Chart()->Model().Data()->nx(), 51);
    // A change of the readings alone keeps the spacing the user set.
    doc->RefreshAllViews();
    EXPECT_EQ(view->Nodes().nx, 51);
    EXPECT_DOUBLE_EQ(view->Nodes().cellX, 2.0);
}

TEST_F(ContourWindow, PrintingUsesTheWhiteLookAndRestoresTheScreenLook) {
    CTarvex96Doc* doc = nullptr;
    CReading3DView* view = PlotSurvey(cmd::kPlotContours, doc);
    ASSERT_NE(view, nullptr);
    view->GetFrame()->SetSize(800, 400);
    wxYield();
    // A tall page: the window's wide shape sits centred with white above and below.
    wxBitmap page(600, 900, 24);
    {
        wxMemoryDC dc(page);
        // Green is neither a print colour nor a screen colour of the chart, so any pixel that is
        // still pure green was not painted.
        dc.SetBackground(*wxGREEN_BRUSH);
        dc.Clear();
        // The drawing context is closed at the end of this block, because the bitmap must be
        // released from it before it is turned into an image.
        view->PrintPage(dc);
    }
    const wxImage image = page.ConvertToImage();
    EXPECT_EQ(image.GetGreen(300, 5), 255);  // outside the fitted rectangle: untouched
    EXPECT_EQ(image.GetRed(300, 5), 0);
    // The middle row of the page, which crosses the picture since that is centred. The window
    // colour on the screen is not white, so white pixels here come from the look used for
    // printing.
    const int y = 450;
    int white = 0;
    for (int x = 0; x < 600; ++x)
        white +=
            image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
    EXPECT_GT(white, 0);
    const chart::ChartModel& model = view->Chart()->Model();
    // Printing changes the chart's model for a while; these checks see that colours, frame and
    // footer are back as they were on the screen.
    EXPECT_EQ(model.Colours().window, 0xCCBBAA);
    EXPECT_EQ(model.Colours().plotArea, 0xEEDDDD);
    EXPECT_EQ(model.Colours().frame, 0xDDCCBB);
    EXPECT_FALSE(model.FrameStyle().printLook);
    EXPECT_EQ(model.Footer().size(), 1u);
}

TEST_F(ContourWindow, TheContextMenuOffersGridsAndTheLegendSwitch) {
    CTarvex96Doc* doc = nullptr;
    CReading3DView* view = PlotSurvey(cmd::kPlotContours, doc);
    ASSERT_NE(view, nullptr);
    std::unique_ptr<wxMenu> menu = view->ContextMenu();
    EXPECT_FALSE(menu->IsEnabled(cmd::kPlotAllSensors));
    EXPECT_FALSE(menu->IsChecked(cmd::kPlotAllSensors));
    EXPECT_TRUE(menu->IsEnabled(cmd::kSetGrids));
    // These three items are left out of the menu altogether, unlike the one for all sensors, which
    // is there but disabled.
    EXPECT_EQ(menu->FindItem(cmd::kSetFrequencyRange), nullptr);
    EXPECT_EQ(menu->FindItem(cmd::kSetFlag), nullptr);
    EXPECT_EQ(menu->FindItem(cmd::kRemoveAllFlags), nullptr);
    ASSERT_NE(menu->FindItem(cmd::kPlotColourLegend), nullptr);
    EXPECT_TRUE(menu->IsChecked(cmd::kPlotColourLegend));
    EXPECT_TRUE(menu->IsEnabled(cmd::kPlotColourLegend));
    // The legend item hides the legend.
    wxCommandEvent click(wxEVT_MENU, cmd::kPlotColourLegend);
    // The command goes to the frame, which passes it on to its view in the same way as a choice
    // from the menu bar.
    FrameOf(view)->ProcessWindowEvent(click);
    EXPECT_FALSE(view->Chart()->Model().LegendShown());
    // The menu is built anew for each request, so its check mark follows the current state of the
    // chart.
    EXPECT_FALSE(view->ContextMenu()->IsChecked(cmd::kPlotColourLegend));

    // Resistivity data grey the channel and grid items.
    std::unique_ptr<wxMenu> resistivity = BuildContourContextMenu(true, true, false);
    EXPECT_FALSE(resistivity->IsEnabled(cmd::kPlotSensorsSetup));
    EXPECT_FALSE(resistivity->IsEnabled(cmd::kPlotAllSensors));
    EXPECT_FALSE(resistivity->IsEnabled(cmd::kSetGrids));
    EXPECT_TRUE(resistivity->IsEnabled(cmd::kSetMinMaxField));
}

TEST_F(ContourWindow, AGpsTrackWithoutReadingFilesIsRefusedOnce) {
    CTarvex96Doc* doc = OpenSurvey();
    ASSERT_NE(doc, nullptr);
    // With this flag set the document counts as a GPS track, whose field values have to come from
    // separately opened reading files. None is open here.
    doc->m_bNoSavePrompt = 1;
    const std::size_t views = doc->GetViewsVector().size();
    EXPECT_EQ(Plot(*doc, cmd::kPlotContours), nullptr);
    // The refusal must leave no half-opened view behind in the document.
    EXPECT_EQ(doc->GetViewsVector().size(), views);
    // Exactly one message: the layers the refusal passes through on its way out must not each
    // report it again.
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{
                  "There are no reading files opened or\nthere is time overlap between readings "
                  "and GPS\n\nPlease check time stamps."});
}

TEST_F(ContourWindow, AGpsTrackPlotsTheReadingsRecordedAgainstIt) {
    // Four lines of a GPS track 10 m apart, one fix a second; readings every half second.
    std::vector<test::TrackPoint> track;
    // Times count in tenths of a second, so a step of 10 is one second. 84 track points run from
    // 1000 to 1830, and t itself ends at 1840.
    double t = 1000.0;
    for (int line = 0; line < 4; ++line)
        for (int k = 0; k <= 20; ++k, t += 10.0)
            track.push_back(
                {line % 2 ? 100.0 - 5.0 * k : 5.0 * k, 500.0 + 10.0 * line, t, line, k});
    std::vector<test::TimedValues> readings;
    // Stops before the time of the last track point, so each reading falls on a point or between
    // two of them and can be given a position.
    for (double rt = 1000.0; rt < t - 10.0; rt += 5.0)
        readings.push_back({rt, {50000.0 + rt / 100.0, 7.0}});
    // Held in this test until its end, because the plot of the GPS document takes its readings
    // from here.
    std::unique_ptr<SurveyDoc> data = test::MakeDataDocument({"MAG", "AUX"}, readings);
    auto* gps = new CTarvex96Doc();
    test::FillGpsDocument(*gps, track);
    // The template is set before the view is opened, and the document is then registered with the
    // manager like one opened from a file.
    gps->SetDocumentTemplate(templates.Of(TemplateKind::Map));
    manager.AddDocument(gps);

    auto* view = dynamic_cast<CReading3DView*>(gps->OpenReading3DView());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
    EXPECT_TRUE(view->Merged());
    EXPECT_EQ(view->Title(), "Plotting Mag Field in 3D Surface for MAG");
    // The merged channels take the names from entry 8 on, behind the first eight, which stay with
    // the document's own channels.
    EXPECT_STREQ(gps->m_aChannelNames[8], "MAG");
    EXPECT_STREQ(gps->m_aChannelNames[9], "AUX");
    EXPECT_EQ(data->m_nMergeChannelBase, 0);
    int kept = 0;
    // Counts the nodes that hold a value and not the blank marker; a merge that placed no reading
    // would leave this at zero.
    for (double v : view->Nodes().value) kept += v < 1e38;
    EXPECT_GT(kept, 0);
    EXPECT_GE(view->DataMin(), 50010.0 - 1e-6);
    EXPECT_LE(view->DataMax(), 50018.5);
    EXPECT_GT(view->DataMax(), view->DataMin());
}

TEST_F(ContourWindow, AGeometryEditRegridsTheWindow) {
    CTarvex96Doc* doc = nullptr;
    CReading3DView* view = PlotSurvey(cmd::kPlotContours, doc);
    ASSERT_NE(view, nullptr);
    const std::vector<double> before = view->Nodes().value;
    // Every position moves 50 m east: the survey's bounds follow, the grid with them.
    TPositionArray& positions = *doc->m_pPositionArray;
    // The last index is inclusive. Each position is copied, changed and stored back.
    for (int p = 0; p <= positions.GetLastIndex(); ++p) {
        TPosition moved = positions.GetAt(p);
        // Positions are held in centimetres, so 5000 is 50 m.
        moved.m_dX += 5000.0;
        positions.SetAt(p, moved);
    }
    // The order matters: the new grid takes its origin and extent from the survey's bounds, so
    // these must follow the moved positions before the window recomputes.
    doc->m_pGrid->UpdateBounds();
    HooksOf(ViewClass::Reading3D).recompute(view);
    EXPECT_DOUBLE_EQ(view->Nodes().x0, 50.0);
    // The survey is still 100 m wide, so 100 nodes still span it in 99 cells of about 1.01 m; only
    // the origin has moved.
    EXPECT_DOUBLE_EQ(view->Nodes().cellX, 100.0 / 99.0);
    EXPECT_EQ(view->Nodes().value.size(), before.size());
}

// The resistivity products' slots, with stand-ins.
struct StandInPoints : PseudosectionPoints {};

TEST_F(ContourWindow, AResistivityDocumentShowsTheBuiltPseudosectionAndExportsThroughTheSlot) {
    CTarvex96Doc* doc = OpenSurvey();
    ASSERT_NE(doc, nullptr);
    // A count of resistivity points above zero sends the window down the pseudosection path: it
    // asks the installed builder for its grid and does not grid the magnetic readings.
    doc->m_nResvPoints = 4;
    int built = 0;
    SetPseudosectionBuilder([&built](CTarvex96Doc&, PseudosectionGrid& out) {
        ++built;
        out.kind = 0;
        out.nx = 3;
        out.ny = 2;
        out.x = {0.0, 1.0, 2.0};
        out.y = {-2.0, -1.0};
        // Six values for 3 by 2 nodes; the sizes of x, y and values have to agree with nx and ny.
        out.values = {1.0, 2.0, 1.5, 2.5, 2.0, 3.0};
        out.nFactors = {1.0, 2.0};
        // The values are then exponents of ten, so the label for a level of 2.0 reads 100 further
        // down.
        out.log10 = true;
        out.points = std::make_shared<StandInPoints>();
        return true;
    });
    const PseudosectionGrid* exported = nullptr;
    SetInversionExporter(
        [&exported](CTarvex96Doc&, const PseudosectionGrid& grid, wxWindow*) { exported = &grid; });
    auto* view = dynamic_cast<CReading3DView*>(doc->OpenReading3DView());
    ASSERT_NE(view, nullptr);
    // Opening the window runs the builder once; a second run would repeat the work and any message
    // the builder shows.
    EXPECT_EQ(built, 1);
    EXPECT_EQ(view->Title(), "Resistivity data in XOY plan for N factor(s):1.0 2.0 . Log scale");
    ASSERT_TRUE(view->Chart()->Model().Data());
    EXPECT_EQ(view->Chart()->Model().Data()->nx(), 3);
    EXPECT_EQ(view->Chart()->Model().FormatLabel(2.0), "\\r100");

    // With line notes the export goes to the inversion files.
    doc->m_pLineNoteArray = std::make_unique<TFieldNoteArray>();
    doc->m_pLineNoteArray->Add(TFieldNote());
    view->OnExportGrid();
    ASSERT_NE(exported, nullptr);
    EXPECT_EQ(exported->nx, 3);
}

TEST_F(ContourWindow, AFailedPseudosectionOpensNoWindowAndNoSecondMessage) {
    CTarvex96Doc* doc = OpenSurvey();
    ASSERT_NE(doc, nullptr);
    doc->m_nResvPoints = 4;
    SetPseudosectionBuilder([](CTarvex96Doc&, PseudosectionGrid&) {
        // The builder tells the user the reason itself, so on a false result the code that opens
        // the window must stay silent.
        ShowMessage("NOT ENOUGH POINTS");
        return false;
    });
    EXPECT_EQ(doc->OpenReading3DView(), nullptr);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"NOT ENOUGH POINTS"});
}

// A plane surveyed with a reading every metre on lines 5 m apart, gridded on 100 x 100
// nodes and exported with File > Export File: the grid read back holds the plane at the
// node coordinates its header declares, within what the reading nearest to a node (half a
// cell away at most) differs from it, and without leaning to one side, also when the lines
// run off the map axes.
TEST_F(ContourWindow, ExportedGridOfAPlaneHoldsThePlaneAtItsNodes) {
    // A plane has the same slope everywhere, so a grid shifted by part of a cell shows up as the
    // same error at all nodes: half a cell of about 1 m in x makes 1 nT.
    auto plane = [](double x, double y) { return 48000.0 + 2.0 * x + 0.5 * y; };
    // At 30 degrees the bounding box grows to about 137 m each way. Its corners lie outside the
    // survey and may stay blank, and rows of nodes no longer run along the lines.
    for (double degrees : {0.0, 30.0}) {
        SCOPED_TRACE(std::to_string(degrees) + " degrees");
        const std::string name = "plane" + std::to_string(static_cast<int>(degrees));
        CTarvex96Doc* doc = Open(
            dir.Write(name + ".stn", LineSurvey(21, 5.0, 100, 100.0, degrees, plane)).string());
        ASSERT_NE(doc, nullptr);
        CReading3DView* view = Plot(*doc, cmd::kPlotContours);
        ASSERT_NE(view, nullptr);
        const std::filesystem::path grd = dir.path() / (name + ".grd");
        ExportTo(*view, grd);
        std::istringstream in(ReadFile(grd));
        std::string tag;
        int nx = 0, ny = 0;
        double xlo = 0, xhi = 0, ylo = 0, yhi = 0, zlo = 0, zhi = 0;
        ASSERT_TRUE(in >> tag >> nx >> ny >> xlo >> xhi >> ylo >> yhi >> zlo >> zhi);
        ASSERT_EQ(nx, 100);
        ASSERT_EQ(ny, 100);
        // The header gives the first and last node, so n nodes span n - 1 cells; dividing by n
        // would shift the expected plane more and more along a row.
        const double cellX = (xhi - xlo) / (nx - 1), cellY = (yhi - ylo) / (ny - 1);
        test::ErrorSummary errors;
        // Rows follow each other from the lowest y upwards, and x runs fastest within a row.
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                double z = 0;
                ASSERT_TRUE(in >> z) << "node " << i << ", " << j;
                if (z < 1e38) errors.Add(z - plane(xlo + i * cellX, ylo + j * cellY));
            }
        // The nearest reading's offset, the header's centimetres and the values' six digits.
        EXPECT_GT(errors.count, 2000);
        // For lines along the axes the cells are about 1.01 m, so the limit is 1.01 + 0.25 + 0.02
        // + 0.05, about 1.33 nT.
        EXPECT_EQ(errors.Beyond(2.0 * cellX / 2 + 0.5 * cellY / 2 + 0.02 + 0.05, 0.1), "");
    }
}

// Export File starts beside the survey, with its name.
TEST_F(ContourWindow, ExportFileStartsBesideTheSurveyWithItsName) {
    CTarvex96Doc* doc = nullptr;
    CReading3DView* view = PlotSurvey(cmd::kPlotContours, doc);
    ASSERT_NE(view, nullptr);
    std::string folder, name;
    GridPathRunnerHook() = [&](wxFileDialog& dialog, wxString&) {
        folder = dialog.GetDirectory().utf8_string();
        name = dialog.GetFilename().utf8_string();
        // Cancelling ends the export without writing a file; only what the dialog proposed matters
        // here.
        return static_cast<int>(wxID_CANCEL);
    };
    test::ChooseMenuItem(*FrameOf(view), cmd::kExportGrid, "Export File");
    EXPECT_EQ(folder, dir.path().string());
    EXPECT_EQ(name, "grid.grd");
}

}  // namespace
}  // namespace tarvex
