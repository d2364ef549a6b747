// File > Export of a GPS map with a data file recorded against it, made as a user makes it:
// both files opened through File > Open and the column dialog, the sensors defined and the
// offset mode set through Gps > GPS offset, then the map's File > Export answered with
// Surfer. The written header must name every column the rows write, and a single sensor's
// positions taken as they are must be the plain X Y that other programs look for.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/mdi.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "app/open/file_open.h"
#include "export/column_export/deleted_value_marker.h"
#include "export/export_format.h"
#include "export/ui/airborne_sensor_def.h"
#include "gui/command_ids.h"
#include "import/surfer/surfer_import_settings.h"
#include "import/ui/prefixed_data_dlg.h"
#include "import/ui/surfer_import_dlg.h"
#include "model/containers/position_array.h"
#include "model/document/document_registry.h"
#include "model/grid/grid.h"
#include "positioning/ui/gps_offset_dlg.h"
#include "settings/export_file_settings.h"
#include "support/export/extra_export_format.h"
#include "support/file_open_line.h"
#include "support/real_fixtures.h"
#include "support/temp_dir.h"
#include "support/ui/menu_choice.h"
#include "support/ui/press_button.h"
#include "support/ui/program_fixture.h"
#include "support/ui/when_shown.h"
#include "views/plots/ui/reading_3d_view.h"

namespace tarvex {
namespace {

// A track on a bearing of 30 degrees, two fixes a second for 20 s, in UTM metres.
std::string TrackFile() {
    std::string text = "X Y TIME DATE\n";
    char row[128];
    for (int k = 0; k <= 40; ++k) {
        const double along = 0.75 * k;  // 1.5 m/s
        std::snprintf(row, sizeof row, "%.2f %.2f 10:00:%02d.%02d 03/15/05\n",
                      500010.0 + along * 0.5, 4500020.0 + along * std::sqrt(0.75), k / 2,
                      k % 2 * 50);
        text += row;
    }
    return text;
}

// Magnetometer readings five times a second inside the track's time.
std::string ReadingsFile() {
    std::string text = "TIME DATE MAG\n";
    char row[128];
    for (int k = 5; k < 95; ++k) {
        std::snprintf(row, sizeof row, "10:00:%02d.%02d 03/15/05 %.2f\n", k / 5, k % 5 * 20,
                      48000.0 + 0.1 * k);
        text += row;
    }
    return text;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> std::quoted(w);) words.push_back(w);
    return words;
}

class MergedExportMenu : public test::ProgramFixture {
protected:
    void TearDown() override {
        SurferImportSettings() = TSurferImportSettings();
        ProgramFixture::TearDown();
    }

    // File > Open of a column file, its dialog ("Data file definition") answered by `answer`.
    CTarvex96Doc* OpenColumns(const std::string& name, const std::string& text,
                              const std::function<void(CSurferImportDlg&)>& answer) {
        dialogs.answer = wxID_OK;
        dialogs.inspect = [&answer](wxDialog& dialog) {
            if (auto* d = dynamic_cast<CSurferImportDlg*>(&dialog)) answer(*d);
        };
        CTarvex96Doc* doc =
            Open(OpenRequest::UnderLine(dir.Write(name, text).string(), "column-file"));
        dialogs.answer = wxID_CANCEL;
        dialogs.inspect = nullptr;
        return doc;
    }

    // The same with the columns of the generated track or readings and how to load them.
    CTarvex96Doc* OpenColumns(const std::string& name, const std::string& text, int loadMode) {
        return OpenColumns(name, text, [loadMode](CSurferImportDlg& dialog) {
            CSurferImportDlg* d = &dialog;
            const bool positions = loadMode == kSurferPositionsOnly;
            d->m_iXColumn = positions ? 0 : -1;
            d->m_iYColumn = positions ? 1 : -1;
            d->m_bLonLat = 0;
            d->m_iTimeColumn = positions ? 2 : 0;
            d->m_iDateColumn = positions ? 3 : 1;
            d->m_astrChannels =
                positions ? std::vector<std::string>{} : std::vector<std::string>{"3: MAG"};
            d->m_iHowToLoad = loadMode;
            d->m_bDontUseLines = 1;
        });
    }

    // The track and the readings opened from column files, then the track's map window
    // activated (the readings' window, opened last, takes the focus once its activation is
    // handled). The map window is null when anything failed.
    std::pair<CTarvex96Doc*, wxMDIChildFrame*> OpenTrackAndReadings() {
        CTarvex96Doc* gps = OpenColumns("track.dat", TrackFile(), kSurferPositionsOnly);
        if (!gps || !OpenColumns("mag.dat", ReadingsFile(), kSurferDataOnly)) {
            ADD_FAILURE() << messages.last();
            return {gps, nullptr};
        }
        wxYield();
        return {gps, Activate(gps->GetFirstView())};
    }

    // Gps > GPS offset: the sensors, each offset from the antenna, in the multiple positions
    // list (which starts from the last list made), and the positions taken along the
    // direction of motion (offset mode 0) or as they are (offset mode 1).
    void DefineSensors(wxMDIChildFrame& map, const std::vector<std::string>& sensors,
                       bool trackDirection) {
        dialogs.answer = wxID_OK;
        dialogs.inspect = [&sensors, trackDirection](wxDialog& d) {
            if (auto* list = dynamic_cast<CMultPositionsDlg*>(&d)) {
                list->m_list->Clear();
                for (std::size_t i = 0; i < sensors.size(); ++i) {
                    list->m_name->SetValue(sensors[i]);
                    list->m_x->SetValue(std::to_string(1 + 2 * i));
                    list->m_y->SetValue(i % 2 ? "-2" : "2");
                    test::PressButton(*list, CMultPositionsDlg::kIdAdd);
                }
                test::PressButton(*list, wxID_OK);
                return;
            }
            auto& offsets = dynamic_cast<CGpsOffsetDlg&>(d);
            test::PressButton(offsets, CGpsOffsetDlg::kIdMultipleOffsets);
            offsets.m_bTrackDirection = trackDirection ? 1 : 0;
        };
        test::ChooseMenuItem(map, cmd::kGpsOffset, "GPS offset");
        dialogs.answer = wxID_CANCEL;
        dialogs.inspect = nullptr;
    }

    // File > Export of the map: every field chosen, Surfer, written to `path` (or, with
    // `separate`, each survey to its own file of the default name).
    void ExportAsSurfer(wxMDIChildFrame& map, const std::string& path, bool separate = false) {
        dialogs.answer = wxID_NONE;  // the export dialog shows and is answered inside its loop
        test::WhenShown<CAirborneSensorDef>([path, separate](CAirborneSensorDef& d) {
            auto* format = static_cast<wxChoice*>(d.FindWindow(CAirborneSensorDef::kIdFormat));
            format->SetSelection(0);
            wxCommandEvent chosen(wxEVT_CHOICE, CAirborneSensorDef::kIdFormat);
            chosen.SetInt(0);
            d.ProcessWindowEvent(chosen);
            EXPECT_EQ(format->GetStringSelection(), "Surfer");
            for (unsigned i = 0; i < d.fields()->GetCount(); ++i)
                d.fields()->SetSelection(static_cast<int>(i));
            static_cast<wxTextCtrl*>(d.FindWindow(CAirborneSensorDef::kIdFileName))->SetValue(path);
            static_cast<wxCheckBox*>(d.FindWindow(CAirborneSensorDef::kIdSeparate))
                ->SetValue(separate);
            test::PressButton(d, CAirborneSensorDef::kExportNow);
            if (d.IsModal())
                d.EndModal(wxID_CANCEL);  // refused: the test fails on the missing file
        });
        test::ChooseMenuItem(map, cmd::kFileExport, "Export");
        dialogs.answer = wxID_CANCEL;
    }
};

// A single sensor taken as it is is the plain X Y; along the direction of motion it carries
// its sensor's name, as do several sensors.
TEST_F(MergedExportMenu, CoordinatesAreNamedXYUnlessASensorNameTellsThemApart) {
    struct Case {
        bool trackDirection;
        int offsetMode;
        std::vector<std::string> sensors;
        std::vector<std::string> coordinates;  // the header's first words
    };
    const Case cases[] = {
        {false, 1, {"BIRD"}, {"X", "Y"}},
        {true, 0, {"BIRD"}, {"BIRD_X", "BIRD_Y"}},
        {false, 1, {"BIRD", "TAIL"}, {"BIRD_X", "BIRD_Y", "TAIL_X", "TAIL_Y"}},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("offset mode " + std::to_string(c.offsetMode) + ", " +
                     std::to_string(c.sensors.size()) + " sensors");
        const auto [gps, map] = OpenTrackAndReadings();
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(manager.GetCurrentView(), gps->GetFirstView());

        DefineSensors(*map, c.sensors, c.trackDirection);
        ASSERT_EQ(gps->m_pPositionArray->m_nOffsetMode, c.offsetMode);
        ASSERT_EQ(gps->m_aAdditionalShifts.size(), c.sensors.size());

        const auto out = dir / ("merged" + std::to_string(made++) + ".dat");
        ExportAsSurfer(*map, out.string());
        std::ifstream written(out);
        ASSERT_TRUE(written) << "not written; last message: " << messages.last();
        std::string header, row;
        ASSERT_TRUE(std::getline(written, header));
        const std::vector<std::string> names = Words(header);
        ASSERT_GT(names.size(), c.coordinates.size()) << header;
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + c.coordinates.size()),
                  c.coordinates)
            << header;
        EXPECT_EQ(std::count(names.begin(), names.end(), "MAG"), 1) << header;
        int rows = 0;
        for (; std::getline(written, row); ++rows)
            EXPECT_EQ(Words(row).size(), names.size()) << row;
        EXPECT_GT(rows, 10);
        manager.CloseDocuments(true);
    }
}

// The status bar names the file written; separate files are named after their surveys, so
// the file name of the dialog, which then only gives their folder, is not told.
TEST_F(MergedExportMenu, TheStatusBarNamesTheFileWrittenAndNoneForSeparateFiles) {
    const auto [gps, map] = OpenTrackAndReadings();
    ASSERT_NE(map, nullptr);
    const auto status = [this] { return frame->GetStatusBar()->GetStatusText(0).utf8_string(); };

    const std::string merged = (dir / "merged.dat").string();
    ExportAsSurfer(*map, merged);
    ASSERT_TRUE(std::filesystem::exists(merged)) << messages.last();
    EXPECT_EQ(status(), "Exported to " + merged);

    frame->SetStatusText("", 0);
    const std::vector<std::string> before = dir.Entries();
    const std::string named = (dir / "separate.dat").string();
    ExportAsSurfer(*map, named, true);
    EXPECT_GT(dir.Entries().size(), before.size()) << messages.last();
    EXPECT_FALSE(std::filesystem::exists(named));
    EXPECT_EQ(status(), "");
}

// With the track's tab selected, File > Export proposes a name beside the track, never the
// track file itself (the map's export name is the document's with ".dat"), and Export Now
// refuses the track's file when the user types it: the GPS track is never replaced.
TEST_F(MergedExportMenu, ExportNeverProposesOrTakesTheTrackFile) {
    const auto [gps, map] = OpenTrackAndReadings();
    ASSERT_NE(map, nullptr);
    const std::string track = (dir / "track.dat").string();
    const std::string trackText = test::TempDir::Read(track);
    std::string proposed;
    bool stayedOpen = false;
    dialogs.answer = wxID_NONE;  // the export dialog shows and is answered inside its loop
    test::WhenShown<CAirborneSensorDef>([&](CAirborneSensorDef& d) {
        auto* name = static_cast<wxTextCtrl*>(d.FindWindow(CAirborneSensorDef::kIdFileName));
        proposed = name->GetValue().utf8_string();
        for (unsigned i = 0; i < d.fields()->GetCount(); ++i)
            d.fields()->SetSelection(static_cast<int>(i));
        name->SetValue(track);
        messages.Answer(MsgAnswer::Yes);  // were "Replace existing file?" asked
        test::PressButton(d, CAirborneSensorDef::kExportNow);
        stayedOpen = d.IsModal();
        if (d.IsModal()) d.EndModal(wxID_CANCEL);
    });
    test::ChooseMenuItem(*map, cmd::kFileExport, "Export");
    dialogs.answer = wxID_CANCEL;
    EXPECT_EQ(proposed, (dir / "track-export.dat").string());
    EXPECT_TRUE(stayedOpen) << "the track's file was taken";
    EXPECT_EQ(messages.last(), "The output file " + track + " is the file of the open document " +
                                   gps->GetPathName() + ".");
    EXPECT_EQ(test::TempDir::Read(track), trackText);
}

// File > Export's format choice lists the formats the channel export offers, a format added
// beside the program's own included and one only the column export offers left out, then
// the coordinate pairs; the chosen format names the file and lays out its header.
TEST_F(MergedExportMenu, TheFormatChoiceListsTheFormatsTheChannelExportOffers) {
    const auto format = [](const char* text, const char* extension, unsigned offeredBy) {
        return test::MadeUpExportFormat(text, extension, offeredBy, false);
    };
    const test::ExtraExportFormat columnOnly(format("Hashed", "hsh", kOfferedByColumnExport));
    const test::ExtraExportFormat tabbed(format("Tabbed", "tab", kOfferedByChannelExport));
    const auto [gps, map] = OpenTrackAndReadings();
    ASSERT_NE(map, nullptr);
    std::vector<std::string> lines;
    std::string proposed;
    dialogs.answer = wxID_NONE;  // the export dialog shows and is answered inside its loop
    test::WhenShown<CAirborneSensorDef>([&](CAirborneSensorDef& d) {
        auto* choice = static_cast<wxChoice*>(d.FindWindow(CAirborneSensorDef::kIdFormat));
        for (unsigned k = 0; k < choice->GetCount(); ++k)
            lines.push_back(choice->GetString(k).utf8_string());
        choice->SetSelection(3);
        wxCommandEvent chosen(wxEVT_CHOICE, CAirborneSensorDef::kIdFormat);
        chosen.SetInt(3);
        d.ProcessWindowEvent(chosen);
        proposed = static_cast<wxTextCtrl*>(d.FindWindow(CAirborneSensorDef::kIdFileName))
                       ->GetValue()
                       .utf8_string();
        for (unsigned i = 0; i < d.fields()->GetCount(); ++i)
            d.fields()->SetSelection(static_cast<int>(i));
        test::PressButton(d, CAirborneSensorDef::kExportNow);
        if (d.IsModal()) d.EndModal(wxID_CANCEL);  // refused: the test fails on the missing file
    });
    test::ChooseMenuItem(*map, cmd::kFileExport, "Export");
    dialogs.answer = wxID_CANCEL;
    EXPECT_EQ((std::vector<std::string>{"Surfer", "Geosoft", "Text (Space Delimited)", "Tabbed",
                                        "Surfer 3 column"}),
              lines);
    EXPECT_EQ((dir / "track-export.tab").string(), proposed);
    std::ifstream written(proposed);
    ASSERT_TRUE(written) << "not written; last message: " << messages.last();
    std::string header;
    ASSERT_TRUE(std::getline(written, header));
    EXPECT_EQ('#', header[0]) << header;
    EXPECT_EQ(tabbed.stored(), gps->m_pGrid->m_export.m_nFileFormat);
    EXPECT_EQ(0, gps->m_bCoordinatePairs);
}

// A column file of positions and readings with a line column, opened as "Positions & Data"
// without time stamps: each row's line is its LINE column, a number or a name.
struct LinedColumns {
    std::string name;
    std::string text;
    std::vector<std::string> channels;  // "4: Ch1" ...
};

// The lines the rows of a lined column file stand on, by their X and Y ("%.3f %.3f"; two
// lines may pass one place): a numeric line token is its number, each run of a named one
// counts on from the line before.
std::map<std::string, std::set<int>> LinesByPlace(const std::string& text) {
    std::map<std::string, std::set<int>> lines;
    std::istringstream in(text);
    std::string row, token;
    std::getline(in, row);  // the column names
    int line = 0;
    while (std::getline(in, row)) {
        std::istringstream fields(row);
        std::string word[3];
        for (std::string& w : word) std::getline(fields, w, ',');
        if (word[0] != token)
            line = std::isdigit(static_cast<unsigned char>(word[0][0])) ? std::stoi(word[0])
                                                                        : line + 1;
        token = word[0];
        char place[64];
        std::snprintf(place, sizeof place, "%.3f %.3f", std::stod(word[1]), std::stod(word[2]));
        lines[place].insert(line);
    }
    return lines;
}

// File > Export of a column file's map writes each row's own line in the LINE column, never
// the positions' fix quality: a real EM61-style file of named lines, and lines 10, 20, 30.
TEST_F(MergedExportMenu, TheLineColumnOfAColumnFileHoldsEachRowsLine) {
    std::vector<LinedColumns> files;
    std::string numbered = "LINE,X,Y,EM\n";
    char row[96];
    for (const int line : {10, 20, 30})
        for (int k = 0; k < 40; ++k) {
            std::snprintf(row, sizeof row, "%d,%.2f,%.2f,%.1f\n", line, 500000.0 + k,
                          4500000.0 + line, 12.0 + 0.1 * k);
            numbered += row;
        }
    files.push_back({"numbered.csv", numbered, {"4: EM"}});
    const std::filesystem::path real =
        test::RealFixturesFolder() /
        "geonics_em/desertmirage_S3GSV0125_EM61MK2_style_4ch_FICTITIOUS.csv";
    if (std::filesystem::exists(real))
        files.push_back(
            {"em61.csv", test::TempDir::Read(real), {"4: Ch1", "5: Ch2", "6: Ch3", "7: Ch4"}});
    for (const LinedColumns& file : files) {
        SCOPED_TRACE(file.name);
        const CTarvex96Doc* data = OpenColumns(file.name, file.text, [&file](CSurferImportDlg& d) {
            d.m_iLineColumn = 0;
            d.m_iXColumn = 1;
            d.m_iYColumn = 2;
            d.m_bLonLat = 0;
            d.m_bNoTimeStamps = 1;
            d.m_iTimeColumn = d.m_iDateColumn = -1;
            d.m_astrChannels = file.channels;
            d.m_iHowToLoad = kSurferPositionsAndData;
            d.m_bDontUseLines = 0;
        });
        ASSERT_NE(data, nullptr) << messages.last();
        auto* track = dynamic_cast<CTarvex96Doc*>(FindGpsDocument());
        ASSERT_NE(track, nullptr);
        wxYield();
        wxMDIChildFrame* map = Activate(track->GetFirstView());
        ASSERT_NE(map, nullptr);
        const auto out = dir / (file.name + ".export.dat");
        ExportAsSurfer(*map, out.string());
        std::ifstream written(out);
        ASSERT_TRUE(written) << "not written; last message: " << messages.last();
        std::string header, line;
        ASSERT_TRUE(std::getline(written, header));
        const std::vector<std::string> names = Words(header);
        const auto column = std::find(names.begin(), names.end(), "LINE") - names.begin();
        ASSERT_LT(column, static_cast<long>(names.size())) << header;
        ASSERT_EQ(names[0], "X") << header;
        ASSERT_EQ(names[1], "Y") << header;
        const std::map<std::string, std::set<int>> expected = LinesByPlace(file.text);
        std::map<int, int> rowsOfLine;
        while (std::getline(written, line)) {
            const std::vector<std::string> words = Words(line);
            ASSERT_EQ(words.size(), names.size()) << line;
            char place[64];
            std::snprintf(place, sizeof place, "%.3f %.3f", std::stod(words[0]),
                          std::stod(words[1]));
            const auto at = expected.find(place);
            ASSERT_NE(at, expected.end()) << line;
            const int written = std::stoi(words[static_cast<std::size_t>(column)]);
            EXPECT_EQ(at->second.count(written), 1u) << line;
            ++rowsOfLine[written];
        }
        std::set<int> lines;
        for (const auto& [place, numbers] : expected) lines.insert(numbers.begin(), numbers.end());
        EXPECT_EQ(rowsOfLine.size(), lines.size());
        manager.CloseDocuments(true);
    }
}

// Rows of one day as the column export writes them, newest first: lines `firstLine` .. +9
// along X, 5 m apart, a reading every 5 m and every second; the field a plane of X and Y.
std::string ExportedDay(const char* date, int firstLine) {
    std::vector<std::string> rows;
    char row[160];
    for (int line = firstLine; line < firstLine + 10; ++line)
        for (int k = 0; k <= 20; ++k) {
            const int t = static_cast<int>(rows.size());
            const double x = 5.0 * (line % 2 ? 20 - k : k), y = 5.0 * line;
            std::snprintf(row, sizeof row, "%.3f %.3f %.4f %.4f %02d:%02d:%02d %s\n", 500000.0 + x,
                          4500000.0 + y, 48000.0 + 0.1 * x + 0.2 * y, 1.5, 10 + t / 3600,
                          t / 60 % 60, t % 60, date);
            rows.emplace_back(row);
        }
    std::string text;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) text += *it;
    return text;
}

// Two days' column exports joined as they come (each day newest first, the second after
// the first: the file runs down, jumps up and runs down again), opened as a column file
// with its diurnal column as a channel: Plot Mag Field in 2D Contours grids every reading of
// both days, as the same rows in time order do, and File > Export File writes that grid.
TEST_F(MergedExportMenu, TwoDaysJoinedAreGriddedAndExportedWhole) {
    const std::string header = "X Y MAG DIURNAL_1 TIME DATE\n";
    const std::string day1 = ExportedDay("03/15/05", 0), day2 = ExportedDay("03/16/05", 10);
    const auto answer = [](CSurferImportDlg& d) {
        d.m_iXColumn = 0;
        d.m_iYColumn = 1;
        d.m_bLonLat = 0;
        d.m_iTimeColumn = 4;
        d.m_iDateColumn = 5;
        d.m_astrChannels = {"3: MAG", "4: DIURNAL_1"};
        d.m_iHowToLoad = kSurferPositionsAndData;
        d.m_bDontUseLines = 1;
    };
    // The map of the file opened, its contour window (null when either failed).
    const auto plot = [&](const std::string& name, const std::string& text) {
        CReading3DView* contours = nullptr;
        if (!OpenColumns(name, text, answer)) return contours;
        auto* track = dynamic_cast<CTarvex96Doc*>(FindGpsDocument());
        if (!track) return contours;
        wxYield();
        // The map's pop-up item "Plot Mag Field in 2D Contours", sent as the pop-up sends it.
        wxMDIChildFrame* map = Activate(track->GetFirstView());
        wxCommandEvent click(wxEVT_MENU, cmd::kPlotContours);
        click.SetEventObject(map);
        map->ProcessWindowEvent(click);
        for (wxView* view : track->GetViewsVector())
            if ((contours = dynamic_cast<CReading3DView*>(view))) break;
        return contours;
    };

    CReading3DView* inOrder = plot("in_order.dat", header + day2 + day1);
    ASSERT_NE(inOrder, nullptr) << messages.last();
    const std::vector<double> expected = inOrder->Nodes().value;
    const long valued = inOrder->Nodes().ValuedNodes();
    EXPECT_GT(valued, 9000);
    manager.CloseDocuments(true);

    CReading3DView* joined = plot("both.dat", header + day1 + day2);
    ASSERT_NE(joined, nullptr) << messages.last();
    EXPECT_EQ(joined->Nodes().gridded, 420);
    EXPECT_EQ(joined->Nodes().value, expected);
    EXPECT_NEAR(joined->DataMin(), 48000.0, 0.5);
    EXPECT_NEAR(joined->DataMax(), 48029.0, 0.5);
    EXPECT_EQ(joined->Title(), "Plotting Mag Field in 2D Contours for MAG");

    const auto grid = dir / "both.grd";
    GridPathRunnerHook() = [&grid](wxFileDialog&, wxString& chosen) {
        chosen = wxString::FromUTF8(grid.string());
        return static_cast<int>(wxID_OK);
    };
    wxMDIChildFrame* window = Activate(joined);
    ASSERT_NE(window, nullptr);
    test::ChooseMenuItem(*window, cmd::kExportGrid, "Export File");
    GridPathRunnerHook() = nullptr;
    std::istringstream written(test::TempDir::Read(grid));
    std::string word;
    for (int k = 0; k < 9; ++k) written >> word;  // DSAA, the counts and the three ranges
    long values = 0, blanks = 0;
    for (double v = 0; written >> v;) (v > 1e38 ? blanks : values) += 1;
    EXPECT_EQ(values, valued);
    EXPECT_EQ(values + blanks, 10000);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0).utf8_string(),
              "Exported to " + grid.string());

    // The map's File > Export writes a row for every reading of both days, the track kept.
    auto* track = dynamic_cast<CTarvex96Doc*>(FindGpsDocument());
    ASSERT_NE(track, nullptr);
    const int positions = track->m_pPositionArray->GetLastIndex() + 1;
    const auto rows = dir / "both-export.dat";
    ExportAsSurfer(*Activate(track->GetFirstView()), rows.string());
    std::istringstream exported(test::TempDir::Read(rows));
    int count = -1;  // the header
    for (std::string line; std::getline(exported, line);) ++count;
    EXPECT_EQ(count, 420) << messages.last();
    int kept = 0;
    for (int p = 0; p < positions; ++p) kept += !track->m_pPositionArray->IsDeleted(p);
    EXPECT_EQ(kept, 420);
}

// The track with a magnetometer logging "$MAG" lines (a channel and its diurnal copy) and a
// base station that starts after the logger and stops before it, each opened with File > Open:
// the map's File > Export writes no diurnal value for the readings outside the base readings'
// span, at either end, and says how many.
TEST_F(MergedExportMenu, ReadingsOutsideTheBaseSpanAreToldWithNoDiurnalValue) {
    CTarvex96Doc* gps = OpenColumns("track.dat", TrackFile(), kSurferPositionsOnly);
    ASSERT_NE(gps, nullptr) << messages.last();
    // A "$MAG" line every second from 10:00:01 to 10:00:19.
    std::string logger;
    char line[96];
    for (int s = 1; s <= 19; ++s) {
        std::snprintf(line, sizeof line, "$MAG %.1f 03/15/05 10:00:%02d.00\n", 48000.0 + s, s);
        logger += line;
    }
    dialogs.inspect = [this](wxDialog& d) {
        if (auto* dialog = dynamic_cast<CPrefixedDataDlg*>(&d)) {
            dialog->TransferDataToWindow();
            static_cast<wxTextCtrl*>(dialog->FindWindow(CPrefixedDataDlg::kIdPrefix))
                ->ChangeValue("$MAG");
            if (dialog->OnOk()) dialogs.answer = wxID_OK;
        }
    };
    OpenResult opened;
    OpenChosenFiles(test::FileOpenLine("prefixed-serial"), {dir.Write("mag.log", logger).string()},
                    [&](const OpenRequest& r) { opened = dispatch.Open(r); });
    dialogs.inspect = nullptr;
    dialogs.answer = wxID_CANCEL;
    ASSERT_EQ(opened.kind, OpenResult::Kind::Opened) << messages.last();
    // The base station, newest first, every 2 s from 10:00:05 to 10:00:13.
    std::string base = "99 2 0\r\n";
    for (int s = 13; s >= 5; s -= 2) {
        std::snprintf(line, sizeof line, "0   %9.3f      0.000 10:00:%02d.00 03/15/05   0\r\n",
                      47900.0 + s, s);
        base += line;
    }
    ASSERT_NE(Open(dir.Write("base.stn", base).string()), nullptr) << messages.last();
    wxYield();
    wxMDIChildFrame* map = Activate(gps->GetFirstView());
    ASSERT_NE(map, nullptr);
    messages.Clear();

    const std::string out = (dir / "merged.dat").string();
    ExportAsSurfer(*map, out);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"10 readings of " + out +
                                        " have no diurnal value: the base-station readings do "
                                        "not reach their times."}));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0).utf8_string(), "Exported to " + out);
    // Each row: its time, and whether its diurnal column holds the marker.
    std::istringstream written(test::TempDir::Read(out));
    std::string header, row;
    ASSERT_TRUE(std::getline(written, header));
    ASSERT_NE(header.find("DUL_CH1"), std::string::npos) << header;
    const std::string marker = DeletedValueMarker(AppExportFileSettings());
    std::vector<std::string> without, with;
    while (std::getline(written, row)) {
        const std::size_t time = row.find("10:00:");
        ASSERT_NE(time, std::string::npos) << row;
        (row.find(marker) != std::string::npos ? without : with).push_back(row.substr(time, 8));
    }
    EXPECT_EQ(without, (std::vector<std::string>{"10:00:01", "10:00:02", "10:00:03", "10:00:04",
                                                 "10:00:14", "10:00:15", "10:00:16", "10:00:17",
                                                 "10:00:18", "10:00:19"}));
    EXPECT_EQ(with.front(), "10:00:05");
    EXPECT_EQ(with.back(), "10:00:13");
}

}  // namespace
}  // namespace tarvex
