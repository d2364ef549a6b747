// A format the program does not have, registered by the test alone: File > Open lists its
// line, sends the files chosen under it to its open, the cascade tries it at its place, and
// the stored [File] Type follows its line wherever the line stands.
#include <fstream>

#include <gtest/gtest.h>

#include "app/open/file_open.h"
#include "app/open/open_dispatch.h"
#include "app/open/program_formats.h"
#include "fake_openers.h"
#include "model/open/format_registry.h"
#include "settings/open_line_check.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "settings/shell_settings.h"
#include "support/fresh_app_state.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

SurveyDoc* TideDocument() {
    static char storage;
    return reinterpret_cast<SurveyDoc*>(&storage);
}

constexpr int kTideStoredType = 19;

// Tide gauge logs: a first line "TIDE GAUGE".
FileFormat TideFormat(test::FakeOpeners& record) {
    FileFormat f;
    f.key = "tide";
    f.name = "Tide gauge";
    OpenFilterLine line{"tide", kTideStoredType, 1750, "Tide Gauge Logs (*.tide)", "*.tide", {}};
    line.direct = true;
    f.filters = {line};
    f.cascade = {{1050, "Tide gauge", {}, [] { return kTideStoredType; }}};
    f.open = [&record](const std::string& path) {
        std::ifstream in(path);
        std::string first;
        std::getline(in, first);
        record.calls.push_back("Tide");
        return first == "TIDE GAUGE" ? OpenResult::Opened(TideDocument()) : OpenResult::NotMine();
    };
    return f;
}

struct NewFormat : ::testing::Test {
    NewFormat() { openers.registry.Add(TideFormat(openers)); }
    int LineOf(const std::string& description) {
        const auto lines = OpenFilters(openers.registry);
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i]->description == description) return static_cast<int>(i) + 1;
        return 0;
    }
    OpenResult ChooseInFileOpen(const std::string& path) {
        OpenResult result;
        OpenChosenFiles(
            LineOf("Tide Gauge Logs (*.tide)"), {path},
            [&](const std::string& p) { result = dispatch.OpenDocumentFile(p); }, openers.registry);
        return result;
    }
    test::FreshAppState freshState;
    test::ScriptedMessages messages;
    test::TempDir dir{true};
    test::FakeOpeners openers;
    test::FakeDialogs dialogs;
    OpenDispatch dispatch{openers, dialogs};
    const std::string tide = dir.Write("harbour.tide", "TIDE GAUGE\n12:00 1.25\n").string();
    const std::string other = dir.Write("line7.tide", "something else\n").string();
};

TEST_F(NewFormat, FileOpenListsItsLineBeforeAllFiles) {
    const auto lines = OpenFilters(openers.registry);
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[17]->description, "Tide Gauge Logs (*.tide)");
    EXPECT_EQ(lines[18]->description, "All Files (*.*)");
}

TEST_F(NewFormat, StoredTypeFollowsTheLineNotItsPlace) {
    EXPECT_EQ(FilterIndexOfStoredType(kTideStoredType, openers.registry), 18);
    EXPECT_EQ(FilterIndexOfStoredType(18, openers.registry), 19);  // "All Files" moved down one
    EXPECT_EQ(FilterIndexOfStoredType(17, openers.registry), 17);
    EXPECT_EQ(FilterIndexOfStoredType(99, openers.registry), 1);
}

// The settings file remembers the line of a registered format for the next run.
TEST_F(NewFormat, TheSettingsFileKeepsItsLineAcrossRuns) {
    const std::function<bool(int)> before = OpenLineKnown();
    OpenLineKnown() = [this](int storedType) {
        return openers.registry.LineOfStoredType(storedType) != nullptr;
    };
    const struct {
        const char* stored;
        int loaded;
    } cases[] = {{"19", kTideStoredType}, {"18", 18}, {"20", 1}, {"0", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto ini = dir.Write("tarvex.ini", std::string("[File]\nType=") + c.stored + "\n");
        Settings settings;
        ini::SettingsContext context;
        ASSERT_TRUE(SettingsFile(ini).Load(settings, context));
        EXPECT_EQ(settings.shell.g_iOpenFilterIndex, c.loaded);
    }
    OpenLineKnown() = before;
}

TEST_F(NewFormat, AFileChosenUnderItsLineGoesStraightToIt) {
    const OpenResult r = ChooseInFileOpen(tide);
    EXPECT_EQ(r.kind, OpenResult::Kind::Opened);
    EXPECT_EQ(openers.calls, std::vector<std::string>{"Tide"});
    EXPECT_EQ(AppShellSettings().g_iOpenFilterIndex, kTideStoredType);
    EXPECT_TRUE(OpenState().m_strDirectLine.empty());
}

TEST_F(NewFormat, AFileItDeclinesIsSaidNotToBeOfTheChosenKind) {
    messages.Answer(MsgAnswer::No);
    EXPECT_EQ(ChooseInFileOpen(other).kind, OpenResult::Kind::Cancelled);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"line7.tide is not of the kind chosen in File > Open "
                                       "(Tide Gauge Logs (*.tide)).\n\nOpen it as the kind of "
                                       "file it is?"});
    EXPECT_EQ(openers.calls, std::vector<std::string>{"Tide"});
}

TEST_F(NewFormat, TheCascadeTriesItAtItsPlace) {
    AppShellSettings().g_iOpenFilterIndex = 18;
    const OpenResult r = dispatch.OpenDocumentFile(tide);
    EXPECT_EQ(r.kind, OpenResult::Kind::Opened);
    EXPECT_EQ(openers.calls,
              (std::vector<std::string>{"T430Binary", "T430Ascii", "T410Ascii", "DetectT450",
                                        "GpsPositions", "Xyz", "Gssi", "Kvr", "Sarvo", "Tide"}));
    EXPECT_EQ(AppShellSettings().g_iOpenFilterIndex, kTideStoredType);

    // Not its file: it declines silently and the cascade goes on.
    openers.calls.clear();
    openers.results["Quenda"] = OpenResult::Opened(TideDocument());
    EXPECT_EQ(dispatch.OpenDocumentFile(other).kind, OpenResult::Kind::Opened);
    EXPECT_EQ(openers.calls.back(), "Quenda");
    EXPECT_EQ(openers.calls[openers.calls.size() - 2], "Tide");
    EXPECT_TRUE(messages.texts().empty());
}

}  // namespace
}  // namespace tarvex
