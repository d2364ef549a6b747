// The plan map view over an in-memory survey document: first paint fits, the buffered
// picture is built once per refresh, window zoom and its bounds, printing, and the grid
// lines reaching the settings file.
#include "views/map/ui/map_view.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "../../../support/reading_fixture.h"
#include "../../../support/temp_dir.h"
#include "gui/command_ids.h"
#include "model/containers/array_memory.h"
#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "model/ui/survey_document.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "settings/view_settings.h"
#include "support/build_paths.h"
#include "support/ui/map_paint.h"
#include "support/ui/picture_difference.h"
#include "views/map/mesh_families.h"

namespace tarvex {
namespace {

// Three lines 500 m apart of five positions each, 300 m apart, at scale 100.
void FillSurvey(CTarvex96Doc& doc, double x0, double y0, double step) {
    doc.m_pPositionArray = std::make_unique<TPositionArray>();
    doc.m_pLineArray = std::make_unique<TLineArray>(doc.m_pPositionArray.get());
    doc.m_pGrid = std::make_unique<TGrid>(doc.m_pLineArray.get());
    doc.m_pReadingArray = std::make_unique<TReadingArray>();
    doc.m_pFieldNoteArray = std::make_unique<TFieldNoteArray>();
    for (int line = 0; line < 3; ++line)
        for (int k = 0; k < 5; ++k) {
            TPosition p(0, k == 0 ? 1 : 0, x0 + k * step * 3 / 5, y0 + line * step, line + 1, k + 1,
                        0.0, -1, 1, 0, 0.0f, 0.0f, 0.0);
            doc.m_pPositionArray->Add(p);
        }
    doc.m_pGrid->BuildLines();
}

// One channel, one reading per position, rising along each line: the stacked profiles
// have something to draw.
void AddReadings(CTarvex96Doc& doc) {
    const int n = doc.m_pPositionArray->GetLastIndex() + 1;
    std::vector<double> channel;
    for (int i = 0; i < n; ++i) channel.push_back(1000.0 * (i % 5));
    test::ReadingFixture readings(test::Storage::Memory, {channel});
    doc.m_pSensorArray = std::move(readings.pool);
    doc.m_pReadingArray = std::move(readings.readings);
    doc.m_nChannelCount = 1;
    for (int i = 0; i < n; ++i) {
        doc.m_pPositionArray->SetReadingIndex(i, i);
        doc.m_pPositionArray->SetReadingCount(i, 1);
    }
}

class TestMapView : public CTarvex96View {
public:
    bool meshOk = false;
    TMeshSettings meshAnswer;

protected:
    bool AskMeshSettings(TMeshSettings& mesh) override {
        if (meshOk) mesh = meshAnswer;
        return meshOk;
    }
};

// One line through the marks given, in world units.
void FillMarks(CTarvex96Doc& doc, const std::vector<std::pair<int, int>>& marks) {
    doc.m_pPositionArray = std::make_unique<TPositionArray>();
    doc.m_pLineArray = std::make_unique<TLineArray>(doc.m_pPositionArray.get());
    doc.m_pGrid = std::make_unique<TGrid>(doc.m_pLineArray.get());
    doc.m_pReadingArray = std::make_unique<TReadingArray>();
    doc.m_pFieldNoteArray = std::make_unique<TFieldNoteArray>();
    int k = 0;
    for (const auto& [x, y] : marks) {
        TPosition p(0, k == 0 ? 1 : 0, x, y, 1, k + 1, 0.0, -1, 1, 0, 0.0f, 0.0f, 0.0);
        doc.m_pPositionArray->Add(p);
        ++k;
    }
    doc.m_pGrid->BuildLines();
}

class MapViewTest : public ::testing::Test {
protected:
    void Open(bool gps) {
        OpenWith([gps](CTarvex96Doc& d) {
            if (gps) {
                d.m_bGeographic = 1;
                d.m_dCoordScale = 1e7;
                FillSurvey(d, 100000000, 500000000, 1000000);
            } else {
                FillSurvey(d, 10000, 20000, 50000);
            }
        });
    }
    void OpenWith(const std::function<void(CTarvex96Doc&)>& fill) {
        frame = new wxFrame(nullptr, wxID_ANY, "map", wxDefaultPosition, wxSize(700, 560));
        doc = new CTarvex96Doc;
        fill(*doc);
        view = new TestMapView;
        view->CreateCanvas(frame);
        view->SetDocument(doc);
        frame->Show();
        wxYield();
        view->OnUpdate(nullptr, nullptr);
        view->FitInWindow();
    }
    void TearDown() override {
        Close();
        AppViewSettings().g_MeshMap = TMeshSettings{};
    }
    void Close() {
        if (!view) return;
        delete view;  // the document goes with its last view
        view = nullptr;
        frame->Destroy();
        wxYield();
    }
    // One paint of the whole scroll area onto a bitmap.
    wxImage Paint(const char* file = nullptr) { return test::PaintWholeMap(*view, file); }
    // Tolerance as for the bare tracks (MapRaster): at most 1 in 200 of the painted pixels
    // differ, each only by a stroke's edge moved by a pixel. Frame, labels and flags are
    // drawn through the DC in both.
    void ExpectWindowPictureIsTheDcDrawing(const char* file = nullptr) {
        view->Refresh(true);
        const wxImage window = Paint(file);
        const wxSize total = view->GetTotalSize();
        wxBitmap bitmap(total.x, total.y, 24);
        {
            wxMemoryDC dc(bitmap);
            MapPicture p = view->BuildPicture(false);
            PaintMapPicture(dc, p);
        }
        const test::PictureDifference d =
            test::ComparePictures(bitmap.ConvertToImage(), window, view->BackgroundColour());
        EXPECT_GT(d.painted, 2000);
        EXPECT_LE(d.differing, d.painted / 200);
        EXPECT_EQ(d.unmatched, 0);
    }

    wxFrame* frame = nullptr;
    CTarvex96Doc* doc = nullptr;
    TestMapView* view = nullptr;
};

bool Is(const wxImage& im, int x, int y, int r, int g, int b) {
    return im.GetRed(x, y) == r && im.GetGreen(x, y) == g && im.GetBlue(x, y) == b;
}

// The first paint fits the plot to the window and draws the fitted map at once, instead of
// leaving the picture to a second paint.
TEST_F(MapViewTest, FirstPaintFitsThePlotToTheWindowAndDrawsIt) {
    Open(false);
    view->SetPlotSize(100, 100);
    view->m_bFitOnDraw = true;
    const int builds = view->SceneBuildCount();
    const wxImage im = Paint();
    EXPECT_EQ(view->SceneBuildCount(), builds + 1);
    EXPECT_FALSE(view->m_bFitOnDraw);
    const MapTransform t = view->Transform();
    const DevicePoint start = t.ToDevice(10000, 20000);
    EXPECT_GT(im.GetRed(start.x - 8, start.y - 8), 200);
    EXPECT_LT(im.GetGreen(start.x - 8, start.y - 8), 80);
    const wxSize outer = view->GetCanvas()->GetSize();
    EXPECT_EQ(view->m_sizePlot.cx,
              std::max(2 * view->m_nMarginX, outer.x - 2 * view->m_nMarginX - 20));
    EXPECT_FALSE(view->m_bZoomed);
}

TEST_F(MapViewTest, SurveyOnOliveWithRedLineStartsAndARepaintOnlyCopiesThePicture) {
    Open(false);
    view->Refresh(true);  // the window may have painted itself already
    const int builds = view->SceneBuildCount();
    const wxImage im = Paint("map_view_survey.png");
    EXPECT_TRUE(Is(im, 3, 3, 127, 127, 0));
    const MapTransform t = view->Transform();
    const DevicePoint start = t.ToDevice(10000, 20000);
    EXPECT_GT(im.GetRed(start.x - 8, start.y - 8), 200);
    EXPECT_LT(im.GetGreen(start.x - 8, start.y - 8), 80);
    EXPECT_EQ(view->SceneBuildCount(), builds + 1);
    Paint();
    EXPECT_EQ(view->SceneBuildCount(), builds + 1);
    view->Refresh(true);
    Paint();
    EXPECT_EQ(view->SceneBuildCount(), builds + 2);
}

TEST_F(MapViewTest, NewGridLinesRepaintFromTheKeptSceneAndARefreshBuildsItAgain) {
    Open(false);
    view->Refresh(true);
    Paint();
    const int builds = view->SceneBuildCount();
    const MapTransform t = view->Transform();
    const int gx = t.ToDeviceX(std::int32_t{50000});
    // Grey dots of the vertical grid line at 500 m, which no track crosses (cairo may blend
    // a dot into its neighbours).
    const auto greyAlongGridLine = [&](const wxImage& im) {
        int grey = 0;
        for (int y = t.my + 5; y < t.my + t.cy - 5; ++y)
            for (int x = gx - 1; x <= gx + 1; ++x)
                grey += im.GetRed(x, y) > 140 && im.GetBlue(x, y) > 40;
        return grey;
    };
    EXPECT_EQ(greyAlongGridLine(Paint()), 0);
    view->meshOk = true;
    view->meshAnswer = view->m_Mesh;
    view->meshAnswer.drawX = view->meshAnswer.drawY = 1;
    view->meshAnswer.autoStepX = view->meshAnswer.autoStepY = 1;
    view->OnGridLines();
    const wxImage im = Paint("map_view_grid_lines.png");
    EXPECT_EQ(view->SceneBuildCount(), builds);
    EXPECT_GT(greyAlongGridLine(im), 10);
    const DevicePoint start = t.ToDevice(10000, 20000);
    EXPECT_GT(im.GetRed(start.x - 8, start.y - 8), 200);  // the tracks are still there
    view->Refresh(true);
    Paint();
    EXPECT_EQ(view->SceneBuildCount(), builds + 1);
}

// The window's picture buffer gets its tracks pixel by pixel, the DC as strokes.
TEST_F(MapViewTest, WindowPictureIsTheDeviceContextDrawingOfTheSameSurvey) {
    Open(false);
    AddReadings(*doc);
    doc->m_bMapProfiles = 1;
    wxCommandEvent all(wxEVT_MENU, cmd::kProfilesAll);
    view->ProcessEvent(all);
    for (const auto& [index, bit] :
         {std::pair{6, TPosition::kSelected}, std::pair{7, TPosition::kCoincident}}) {
        TPosition p = doc->m_pPositionArray->GetAt(index);
        p.SetFlagBit(bit, true);
        doc->m_pPositionArray->SetAt(index, p);
    }
    ExpectWindowPictureIsTheDcDrawing("map_view_pixels.png");
}

// Positions in a temporary file are read batch by batch, not in place: the picture is the
// same.
TEST_F(MapViewTest, ASurveyInATemporaryFileGivesTheSamePicture) {
    test::TempDir tmp(true);
    FailNextArrayAllocations(1);
    Open(false);
    FailNextArrayAllocations(0);
    ASSERT_FALSE(doc->m_pPositionArray->IsInMemory());
    ExpectWindowPictureIsTheDcDrawing();
}

TEST_F(MapViewTest, RemoteBaseStationDataHasItsOwnBackground) {
    Open(true);
    doc->m_bRemoteBaseStation = 1;
    view->Refresh(true);
    EXPECT_TRUE(Is(Paint(), 3, 3, 7, 175, 171));
}

TEST_F(MapViewTest, GpsDocumentIsGreenWithLonLatAndTheGpsTitle) {
    Open(true);
    const wxImage im = Paint("map_view_gps.png");
    EXPECT_TRUE(Is(im, 3, 3, 57, 177, 5));
    EXPECT_EQ(view->GetTitle(), "Plotting of map using GPS");
    const MapPicture p = view->BuildPicture(false);
    bool lon = false, lat = false;
    for (const MapText& text : p.frame.texts) {
        lon |= text.text == "Lon";
        lat |= text.text == "Lat";
    }
    EXPECT_TRUE(lon && lat);
}

// Each rebuild draws into the scene of the last one: after a zoom in and Fit In Window the
// picture is the first paint's to the last pixel.
TEST_F(MapViewTest, ARebuiltSceneGivesTheFirstPaintsPictureAgain) {
    Open(false);
    view->Refresh(true);
    const int builds = view->SceneBuildCount();
    const wxImage first = Paint();
    const MapPicture firstPicture = view->BuildPicture(false);
    ASSERT_NE(firstPicture.tracks, nullptr);
    const auto firstItems = firstPicture.tracks->items;
    view->ZoomInXY(10, 10);
    Paint();
    view->FitInWindow();
    const wxImage again = Paint();
    EXPECT_EQ(view->SceneBuildCount(), builds + 3);
    ASSERT_EQ(again.GetSize(), first.GetSize());
    EXPECT_EQ(std::memcmp(again.GetData(), first.GetData(),
                          static_cast<std::size_t>(first.GetWidth()) * first.GetHeight() * 3),
              0);
    const MapPicture againPicture = view->BuildPicture(false);
    ASSERT_NE(againPicture.tracks, nullptr);
    EXPECT_TRUE(againPicture.tracks->items == firstItems);
}

TEST_F(MapViewTest, DeepWindowZoomKeepsEveryPrimitiveWithinSixteenBits) {
    Open(false);
    const MapTransform t = view->Transform();
    // A band around the middle line's third position, a thousandth of the plot wide.
    const DevicePoint c = t.ToDevice(70000, 70000);
    view->ZoomToRect(c.x, c.y, c.x + 1, c.y + 1);
    ASSERT_TRUE(view->m_bZoomed);
    view->ZoomInXY(10, 10);
    view->ZoomInXY(10, 10);
    const MapPicture p = view->BuildPicture(false);
    const MapScene& tracks = p.tracks ? *p.tracks : p.scene;
    ASSERT_FALSE(tracks.items.empty());
    for (const MapPrimitive& m : tracks.items)
        for (const DevicePoint& d : {m.a, m.b}) {
            EXPECT_LE(std::abs(d.x), 32767);
            EXPECT_LE(std::abs(d.y), 32767);
        }
    view->FitInWindow();
    EXPECT_FALSE(view->m_bZoomed);
}

TEST_F(MapViewTest, BandOutsideTheDataIsIgnored) {
    Open(false);
    const WorldRect before = view->m_rcView;
    const MapTransform t = view->Transform();
    // Left of the survey's left edge, inside the margin.
    const int x = t.ToDeviceX(std::int32_t{10000}) - 30;
    view->ZoomToRect(x, 40, x + 20, 80);
    EXPECT_FALSE(view->m_bZoomed);
    EXPECT_EQ(view->m_rcView.left, before.left);
    EXPECT_EQ(view->m_rcView.right, before.right);
}

TEST_F(MapViewTest, PrintedPageIsWhiteWithABlackFrameAndTheScreenLayoutComesBack) {
    Open(false);
    const PlotSize screen = view->m_sizePlot;
    wxBitmap page(800, 600, 24);
    {
        wxMemoryDC dc(page);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        view->PrintPage(dc, wxSize(800, 600));
    }
    EXPECT_EQ(view->m_sizePlot.cx, screen.cx);
    EXPECT_EQ(view->m_sizePlot.cy, screen.cy);
    const auto dir = tarvex::test::BinFolder() / ".." / ".." / "screens";
    std::filesystem::create_directories(dir);
    page.SaveFile((dir / "map_view_print.png").lexically_normal().string(), wxBITMAP_TYPE_PNG);
    const wxImage im = page.ConvertToImage();
    int olive = 0, black = 0;
    for (int y = 0; y < im.GetHeight(); y += 2)
        for (int x = 0; x < im.GetWidth(); x += 2) {
            olive += Is(im, x, y, 127, 127, 0);
            black += Is(im, x, y, 0, 0, 0);
        }
    EXPECT_EQ(olive, 0);
    EXPECT_GT(black, 100);
    EXPECT_TRUE(Is(im, 2, 2, 255, 255, 255));
}

TEST_F(MapViewTest, PrintedPageFramesTheStackedProfilesAsTheScreenDoes) {
    Open(false);
    AddReadings(*doc);
    doc->m_bMapProfiles = 1;
    wxCommandEvent all(wxEVT_MENU, cmd::kProfilesAll);
    view->ProcessEvent(all);
    ASSERT_EQ(view->m_MapProfiles.PlottedCount(), 1);
    const TIntRect& grid = doc->m_pGrid->GetBounds();
    const WorldRect screen = view->m_rcView;
    // The curves swing past the grid: the screen frame holds them.
    ASSERT_TRUE(screen.left < grid.left || screen.right > grid.right || screen.top > grid.top ||
                screen.bottom < grid.bottom);
    wxBitmap page(800, 600, 24);
    wxMemoryDC dc(page);
    view->RecalcPrintLayout(dc, wxSize(800, 600));
    EXPECT_EQ(view->m_rcView.left, screen.left);
    EXPECT_EQ(view->m_rcView.right, screen.right);
    EXPECT_EQ(view->m_rcView.top, screen.top);
    EXPECT_EQ(view->m_rcView.bottom, screen.bottom);
    view->m_sizePlot = view->m_sizePlotScreen;
    view->RecalcLayout();
}

TEST_F(MapViewTest, AlwaysFitGreysTheZoomToolsUntilTurnedOff) {
    Open(false);
    EXPECT_TRUE(view->m_bAlwaysFit);
    view->UpdateZoomCommands();
    EXPECT_FALSE(view->IsToolEnabled(ViewTool::ZoomInXY));
    EXPECT_FALSE(view->IsToolEnabled(ViewTool::ZoomOutX));
    view->ToggleAlwaysFit();
    EXPECT_TRUE(view->IsToolEnabled(ViewTool::ZoomInXY));
    EXPECT_TRUE(view->IsToolEnabled(ViewTool::ZoomInX));
    view->ToggleTrueMapCoords();
    EXPECT_EQ(view->m_sizePlot.cx, view->m_sizePlot.cy);
    EXPECT_EQ(view->m_nSpanX, view->m_nSpanY);
    EXPECT_FALSE(view->IsToolEnabled(ViewTool::ZoomInX));
}

TEST_F(MapViewTest, GridLinesTurnedOnReachTheSettingsFileAndLeaveTheSurveyUnmodified) {
    Open(false);
    view->meshOk = true;
    view->meshAnswer = view->m_Mesh;
    view->meshAnswer.drawX = view->meshAnswer.drawY = 1;
    view->OnGridLines();
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(FamilyMeshSettings(MeshFamily::TimeField).drawX, 0);  // other families keep theirs

    test::TempDir dir;
    SettingsFile file(dir / "tarvex.ini");
    ini::SettingsContext context;
    ASSERT_TRUE(file.Save(AppSettings(), context));
    std::ifstream in(file.path());
    std::string line, section;
    bool drawX = false, drawY = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') section = line;
        if (section == "[COORDINATE MESH]") {
            drawX |= line == "DRAW X MESH=1";
            drawY |= line == "DRAW Y MESH=1";
        }
    }
    EXPECT_TRUE(drawX);
    EXPECT_TRUE(drawY);
}

TEST_F(MapViewTest, GpsSurveyInMetresGetsLongCornerValuesOnPaperOnly) {
    Open(false);
    doc->m_bGeographic = 1;  // GPS survey projected to metres: scale stays 100
    doc->m_bProjected = 1;
    auto decimals = [](const MapPicture& p) {
        const std::string& corner = p.frame.texts.at(2).text;  // the top value
        return corner.size() - corner.find('.') - 1;
    };
    EXPECT_EQ(decimals(view->BuildPicture(false)), 2u);
    EXPECT_EQ(decimals(view->BuildPicture(true)), 8u);
}

// A map of a single fix, or of marks that all share one Y (or one X): its corner values are
// set apart, each on its own edge, and never drawn over each other.
TEST_F(MapViewTest, CornerValuesStandApartWhereTheMarksHaveNoSpan) {
    const struct {
        const char* name;
        bool gps;
        std::vector<std::pair<int, int>> marks;
    } cases[] = {
        {"a single fix", true, {{100000000, 500000000}}},
        {"a single mark in metres", false, {{10000, 20000}}},
        {"marks sharing one Y", false, {{10000, 20000}, {30000, 20000}, {60000, 20000}}},
        {"marks sharing one X", false, {{10000, 20000}, {10000, 50000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWith([&c](CTarvex96Doc& d) {
            d.m_bGeographic = c.gps;
            d.m_dCoordScale = c.gps ? 1e7 : 100;
            FillMarks(d, c.marks);
        });
        const MapPicture p = view->BuildPicture(false);
        EXPECT_LT(p.frame.rect.left, p.frame.rect.right);
        EXPECT_LT(p.frame.rect.top, p.frame.rect.bottom);
        ASSERT_GE(p.frame.texts.size(), 6u);
        const int cw = view->GetCanvas()->GetCharWidth(), lh = view->GetCanvas()->GetCharHeight();
        // The axis names and the four corner values, each a box of its own.
        for (std::size_t i = 0; i < 6; ++i)
            for (std::size_t j = i + 1; j < 6; ++j) {
                const MapText &a = p.frame.texts[i], &b = p.frame.texts[j];
                const bool apart = a.x + cw * int(a.text.size()) <= b.x ||
                                   b.x + cw * int(b.text.size()) <= a.x || a.y + lh <= b.y ||
                                   b.y + lh <= a.y;
                EXPECT_TRUE(apart) << '"' << a.text << "\" at " << a.x << "," << a.y << " and \""
                                   << b.text << "\" at " << b.x << "," << b.y;
            }
        EXPECT_NE(p.frame.texts[2].text, p.frame.texts[3].text) << "top and bottom";
        EXPECT_NE(p.frame.texts[4].text, p.frame.texts[5].text) << "left and right";
        Close();
    }
}

TEST_F(MapViewTest, StackProfileCommandsSwitchTheOverlay) {
    Open(false);
    EXPECT_EQ(view->m_MapProfiles.PlottedCount(), 0);
    wxCommandEvent all(wxEVT_MENU, cmd::kProfilesAll);
    view->ProcessEvent(all);
    EXPECT_EQ(view->m_MapProfiles.PlottedCount(), 0);  // this survey does not allow it
    doc->m_bMapProfiles = 1;
    view->ProcessEvent(all);
    EXPECT_EQ(view->m_MapProfiles.PlottedCount(), doc->m_nChannelCount);
    wxCommandEvent none(wxEVT_MENU, cmd::kProfilesNone);
    view->ProcessEvent(none);
    EXPECT_EQ(view->m_MapProfiles.PlottedCount(), 0);
}

}  // namespace
}  // namespace tarvex
