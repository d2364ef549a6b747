// Files dropped on the window or given with --open, through the cascade of the program's own
// formats: which window each kind of file is opened for, or that it reaches the column dialog.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/open/open_dispatch.h"
#include "app/open/program_formats.h"
#include "fake_openers.h"
#include "model/open/document_templates.h"
#include "support/fresh_app_state.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

class ProgramCascade : public ::testing::Test {
protected:
    ProgramCascade() {
        RegisterProgramFormats();
        // A window a format asks for is noted, not made.
        TemplateOpener() = [this](TemplateKind kind, const std::string&, DocumentLoad&, bool) {
            windows.push_back(kind);
            return static_cast<SurveyDoc*>(nullptr);
        };
        dialogs.columnAnswer = ColumnDialogAnswer::Cancel;
    }
    ~ProgramCascade() override {
        TemplateOpener() = nullptr;
        Formats().Clear();
    }

    test::FreshAppState fresh;
    test::TempDir dir{true};
    test::ScriptedMessages messages;
    test::FakeDialogs dialogs;
    OpenDispatch dispatch{Formats(), dialogs};
    std::vector<TemplateKind> windows;
};

// A column file whose rows start with a line number of 0-24 is not a marine data log: its
// header names its columns. It reaches the column dialog and no log's window is asked for.
TEST_F(ProgramCascade, AColumnFileWithLineNumbersReachesTheColumnDialog) {
    const char* const files[] = {
        "LINE,X,Y,MAG\n"
        "10,287583.5,4512345.2,48000.1\n"
        "20,287584.5,4512346.2,48000.2\n"
        "30,287585.5,4512347.2,48000.3\n",
        "Line,Easting,Northing,Field\r\n"
        "1,500000.0,4500000.0,51234.5\r\n"
        "2,500001.0,4500000.0,51235.5\r\n",
        "LINE X Y MAG\n"
        "10,287583.5,4512345.2,48000.1\n"
        "20,287584.5,4512346.2,48000.2\n",
    };
    for (const char* text : files) {
        SCOPED_TRACE(text);
        messages.Clear();
        windows.clear();
        dialogs.columnCalls.clear();
        dispatch.OpenDocumentFile(dir.Write("lines.csv", text).string());
        EXPECT_TRUE(windows.empty());
        EXPECT_EQ(dialogs.columnCalls.size(), 1u);
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"UNKNOWN FILE TYPE"});
    }
}

// The marine logs themselves still open as logs, a title line above them or not.
TEST_F(ProgramCascade, MarineLogsStillOpenAsLogs) {
    const struct {
        const char* name;
        const char* text;
        TemplateKind window;
    } cases[] = {
        {"10152A.d01", "8.0,51234.5,12.3\n8.1,51235.5,12.4\n", TemplateKind::Airborne},
        {"10152GPS.ref", "Header\n10.5,45.5,-75.25,2,1.2,7\n", TemplateKind::Map},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        windows.clear();
        dispatch.OpenDocumentFile(dir.Write(c.name, c.text).string());
        EXPECT_EQ(windows, std::vector<TemplateKind>{c.window});
        EXPECT_TRUE(dialogs.columnCalls.empty());
    }
}

}  // namespace
}  // namespace tarvex
