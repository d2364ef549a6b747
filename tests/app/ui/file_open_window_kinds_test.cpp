// File > Open under "All Files (*.*)": each kind of file finds its opener and its window,
// and the next File > Open offers the filter of the file type opened last.
#include <cstdio>
#include <filesystem>
#include <map>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>

#include "instruments/dump/dump_importer.h"
#include "settings/instrument_file_settings.h"
#include "support/dump/dump_encoder.h"
#include "support/kvr_file_builder.h"
#include "support/ui/file_open_choice.h"
#include "views/map/ui/map_view.h"
#include "views/plots/ui/airborne_view.h"
#include "views/plots/ui/base_stn_view.h"

namespace tarvex {
namespace {

std::string Dump() {
    test::DumpEncoder e;
    e.Mark(100, 0, 0, 1, 0);
    for (int r = 0; r < 5; ++r) e.Reading(102 + 2 * r, 48000000 + 100 * r, 48000200 + 100 * r);
    e.Mark(120, 5000, 0, 1, 1);
    const std::vector<uint8_t> bytes = e.Build();
    return std::string(bytes.begin(), bytes.end());
}

std::string KvrDatabase() {
    std::vector<kvr::DataRecord> line;
    for (float f : {1.0f, 2.0f, 3.0f})
        line.push_back(test::KvrFileBuilder::Record(f, 500000 + f, 4500000, 100000 + f));
    return test::KvrFileBuilder().Line(5, line).Bytes();
}

// A T-450 console log with a GPS fix on every line, ten seconds apart.
std::string ConsoleLog() {
    std::string text = AppInstrumentFileSettings().m_strCsvFileHeader + "\r\n#T-450 v2.1\r\n";
    for (int i = 0; i < 6; ++i) {
        char time[16];
        std::snprintf(time, sizeof time, "10:%02d:%02d", (10 + 10 * i) / 60, (10 + 10 * i) % 60);
        text += "0,1,03/12/26," + std::string(time) + "," + std::to_string(i) + ",0," +
                std::to_string(48000 + i) + ".5,45.1" + std::to_string(i) + ",-75.2," +
                std::string(time) + ",03/12/26,99,1,0\r\n";
    }
    return text;
}

class FileOpenWindowKinds : public test::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        SetDumpImportRunner(nullptr);  // the dump reads without its progress window
    }
    // The window kinds each opened file has, by file name.
    std::map<std::string, std::vector<std::string>> WindowsByFile() {
        std::map<std::string, std::vector<std::string>> windows;
        for (wxDocument* d : manager.GetDocumentsVector()) {
            const std::string name =
                std::filesystem::path(d->GetFilename().utf8_string()).filename().string();
            wxView* view = d->GetFirstView();
            windows[name].push_back(dynamic_cast<CTarvex96View*>(view)   ? "map"
                                    : dynamic_cast<CAirborneView*>(view) ? "airborne"
                                    : dynamic_cast<CBaseStnView*>(view)  ? "base station"
                                                                         : "other");
        }
        return windows;
    }
};

TEST_F(FileOpenWindowKinds, EachFileOpensInItsWindowAndTheNextOpenOffersItsFilter) {
    const std::string dump = dir.Write("line1.bin", Dump()).string();
    const std::string base = dir.Write("base.stn", test::StationSurvey(2, false)).string();
    const std::string kvr = dir.Write("grid.kvr", KvrDatabase()).string();
    test::ChooseInFileOpen(*this, {{dump, base, kvr}});
    const std::string console = dir.Write("console.csv", ConsoleLog()).string();
    dialogs.answer = wxID_OK;  // the T-450 log's load selection as proposed
    test::ChooseInFileOpen(*this, {{console}});
    EXPECT_TRUE(messages.texts().empty()) << messages.last();

    using Kinds = std::vector<std::string>;
    const auto windows = WindowsByFile();
    EXPECT_EQ(windows.at("line1.bin"), Kinds{"map"});
    EXPECT_EQ(windows.at("base.stn"), Kinds{"base station"});
    EXPECT_EQ(windows.at("grid.kvr"), Kinds{"map"});
    EXPECT_EQ(windows.at("console.csv"), (Kinds{"map", "airborne"}));
    // The console log's airborne window plots the field and the signal.
    for (wxDocument* d : manager.GetDocumentsVector()) {
        auto* doc = dynamic_cast<CTarvex96Doc*>(d);
        if (!doc || !dynamic_cast<CAirborneView*>(doc->GetFirstView())) continue;
        EXPECT_STREQ(doc->m_aChannelNames[0], "MAGFIELD");
        EXPECT_STREQ(doc->m_aChannelNames[1], "SIGNAL");
    }

    // The T-450 log opens as the T-430/431/420 station files' filter.
    dialogs.answer = wxID_CANCEL;
    EXPECT_EQ(test::ChooseInFileOpen(*this, {{}}), test::FileOpenLine("t430-ascii"));
}

// Records every dialog window made while it is installed, by title.
class DialogsMade : public wxEventFilter {
public:
    DialogsMade() { wxEvtHandler::AddFilter(this); }
    ~DialogsMade() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_CREATE)
            if (auto* dialog = dynamic_cast<wxDialog*>(event.GetEventObject()))
                titles.push_back(dialog->GetTitle().utf8_string());
        return Event_Skip;
    }
    std::vector<std::string> titles;
};

// A file that opens in a moment puts up no progress window (the window comes only when a
// load turns out slow): the main window stays as it was, with nothing flashing over it.
TEST_F(FileOpenWindowKinds, QuickOpensShowNoProgressWindow) {
    const std::string station = dir.Write("survey.stn", test::StationSurvey(0, false)).string();
    const std::string kvr = dir.Write("grid.kvr", KvrDatabase()).string();
    DialogsMade made;
    test::ChooseInFileOpen(*this, {{station, kvr}});
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
    EXPECT_EQ(manager.GetDocumentsVector().size(), 2u);
    EXPECT_TRUE(made.titles.empty()) << made.titles.front();
    EXPECT_TRUE(frame->IsEnabled());
}

}  // namespace
}  // namespace tarvex
