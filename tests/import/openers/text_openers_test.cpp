// The openers of column, "Line #" and profiler files: what each claims, the importer and
// template it chooses, and what it says about a file it cannot read.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "import/gssi/gssi_opener.h"
#include "import/surfer/column_file_load.h"
#include "import/surfer/surfer_import_settings.h"
#include "import/surfer/surfer_opener.h"
#include "import/xyz/import_xyz.h"
#include "import/xyz/xyz_opener.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/load/document_load.h"
#include "model/open/document_templates.h"
#include "settings/settings.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// One recorded call of the template opener. The importer mode is copied out of the global settings
// at the moment of the call, because an open that loads both positions and data calls twice with a
// different mode each time; read afterwards, the settings could show one value at most.
struct TemplateCall {
    TemplateKind kind;
    std::string importer;
    int importerMode;
    OpenOptions options;  // what the load was asked
};

// Swaps the process-wide template opener for one that records what it was asked and loads nothing,
// so a test sees an opener's choice through m_calls and its messages through m_messages. Settings
// are reset on both sides of a test because they are global and the tests write to them.
class TextOpeners : public ::testing::Test {
protected:
    TextOpeners() {
        ResetSettings();
        ResetThisRun();
        SurferImportSettings() = TSurferImportSettings{};
        // The lambda captures this fixture, so it must not outlive it; the destructor clears the
        // hook first. Each call hands back the same m_doc, which the openers report as opened, and
        // changes made to that document last until the test ends.
        TemplateOpener() = [this](TemplateKind kind, const std::string&, DocumentLoad& load,
                                  bool) -> SurveyDoc* {
            m_calls.push_back(
                {kind, load.options.importer, SurferImportSettings().iImporterMode, load.options});
            return &m_doc;
        };
    }
    ~TextOpeners() override {
        TemplateOpener() = nullptr;
        SurferImportSettings() = TSurferImportSettings{};
        ResetThisRun();
        ResetSettings();
    }
    std::string Write(const std::string& name, const std::string& text) {
        return m_dir.Write(name, text).string();
    }

    test::TempDir m_dir{true};
    test::ScriptedMessages m_messages;
    SurveyDoc m_doc;
    std::vector<TemplateCall> m_calls;
};

TEST_F(TextOpeners, ProfilerFilesAreKnownByTheirFirstLine) {
    // The second and third texts differ only in the line break: the words alone are 13 characters
    // and are not claimed, with the break they are 14 and are.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"GSSI Profiler test file\n1,2\n", true},
        {"GSSI Profiler\n", true},  // 14 characters with the line break
        {"GSSI Profiler", false},
        {"gssi profiler data\n", false},
        {"Line #,Station\n", false},
    };
    for (const auto& [text, claimed] : cases) {
        SCOPED_TRACE(text);
        // Calls pile up over the whole test, so the count below holds for one case only after
        // this.
        m_calls.clear();
        const OpenResult r = OpenGssiProfilerFile(Write("a.emi", text));
        EXPECT_EQ(r.opened(), claimed);
        EXPECT_EQ(r.notMine(), !claimed);
        // Stops the test on a wrong count, since the next check indexes the first call.
        ASSERT_EQ(m_calls.size(), claimed ? 1u : 0u);
        if (claimed) {
            EXPECT_EQ(m_calls[0].importer, "gssi-profiler");
        }
    }
    // A missing file is simply not claimed, and no message is shown for it.
    EXPECT_TRUE(OpenGssiProfilerFile((m_dir / "gone.emi").string()).notMine());
    EXPECT_TRUE(m_messages.texts().empty());
}

TEST_F(TextOpeners, LineHashFilesKeepTheirLayoutForTheLoader) {
    const OpenResult r = OpenXyzFile(Write("a.csv", "Line #,Station,F\n1,2,3\n"));
    ASSERT_TRUE(r.opened());
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls[0].kind, TemplateKind::Map);
    EXPECT_EQ(m_calls[0].importer, "xyz");
    const XyzOpenOptions* layout = FormatOptions<XyzOpenOptions>(m_calls[0].options);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->layout, 1);

    // A header without "Line #" is left to other openers before a template is asked for, so the
    // count stays at the one call from above.
    EXPECT_TRUE(OpenXyzFile(Write("b.csv", "X,Y\n1,2\n")).notMine());
    EXPECT_EQ(m_calls.size(), 1u);
    EXPECT_TRUE(m_messages.texts().empty());

    const std::string gone = (m_dir / "gone.csv").string();
    // Unlike the profiler opener, this one answers for a file it cannot open: it reports a message
    // with the path and ends the open instead of passing the file on.
    EXPECT_EQ(OpenXyzFile(gone).kind, OpenResult::Kind::NothingOpened);
    EXPECT_EQ(m_messages.texts(), (std::vector<std::string>{"CANNOT OPEN " + gone}));
}

TEST_F(TextOpeners, ColumnFilesOpenAsTheirLoadModeSays) {
    const std::string path = Write("c.dat", "X Y\n1 2\n");
    // A load mode with the template and importer mode of each open it must cause, in order. The
    // combined mode expects two opens of one file, the map with positions first, then the airborne
    // data.
    struct Case {
        int loadMode;
        std::vector<std::pair<TemplateKind, int>> opens;
    };
    const std::vector<Case> cases = {
        {kSurferPositionsOnly, {{TemplateKind::Map, kSurferReadPositions}}},
        {kSurferDataOnly, {{TemplateKind::Airborne, kSurferReadData}}},
        {kSurferBaseStation, {{TemplateKind::BaseStation, kSurferReadBaseStation}}},
        {kSurferPositionsAndData,
         {{TemplateKind::Map, kSurferReadPositions}, {TemplateKind::Airborne, kSurferReadData}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadMode);
        m_calls.clear();
        SurferImportSettings().iLoadMode = c.loadMode;
        // The two flags get opposite values, so a mix-up between them on the way into the options
        // would fail the checks below.
        SurferImportSettings().bLonLat = 1;
        SurferImportSettings().bUseLines = 0;
        ASSERT_TRUE(OpenSurferFile(path, "").opened());
        ASSERT_EQ(m_calls.size(), c.opens.size());
        for (std::size_t i = 0; i < c.opens.size(); ++i) {
            EXPECT_EQ(m_calls[i].kind, c.opens[i].first);
            EXPECT_EQ(m_calls[i].importerMode, c.opens[i].second);
            EXPECT_EQ(m_calls[i].importer, "column-file");
            const ColumnImportChoice* choice =
                FormatOptions<ColumnImportChoice>(m_calls[i].options);
            ASSERT_NE(choice, nullptr);
            // The options carry the mode the user chose, even where the importer mode beside it
            // names just one half: in the combined case both opens hold kSurferPositionsAndData.
            EXPECT_EQ(choice->loadChoice, c.loadMode);
            EXPECT_TRUE(choice->xyAreLonLat);
            EXPECT_FALSE(choice->useLines);
        }
    }

    // A file written for the load takes the name of the file the user chose.
    SurferImportSettings().iLoadMode = kSurferDataOnly;
    ASSERT_TRUE(OpenSurferFile(path, "/survey/console.log").opened());
    EXPECT_EQ(m_doc.GetPathName(), "/survey/console.log");

    // Replaces the recording opener, so m_calls no longer grows from here on. A template that
    // yields no document must turn into NothingOpened.
    TemplateOpener() = [](TemplateKind, const std::string&, DocumentLoad&, bool) -> SurveyDoc* {
        return nullptr;
    };
    EXPECT_EQ(OpenSurferFile(path, "").kind, OpenResult::Kind::NothingOpened);
}

}  // namespace
}  // namespace tarvex
