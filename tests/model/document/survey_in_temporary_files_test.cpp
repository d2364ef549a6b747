// A survey bigger than the memory the process may take opens into its temporary files,
// which cannot even be mapped then, and still filters, undoes and saves to the same bytes
// as the same survey held in memory.
//
// Each run happens in a child process: one with its address space limited, one without.
#include <climits>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "export/station_save/stn_save.h"
#include "instruments/station/import_430_ascii.h"
#include "instruments/station/station_line_writer.h"
#include "model/containers/array_memory.h"
#include "model/containers/reading_array.h"
#include "model/containers/record_file.h"
#include "model/document/import_without_memory.h"
#include "model/document/importer_registry.h"
#include "model/load/document_load.h"
#include "platform/progress.h"
#include "processing/filters/filter_commands.h"
#include "support/generated_text_file.h"
#include "support/importer_fixture.h"
#include "support/limited_child.h"

namespace tarvex::test {
namespace {

// About 17 MB of records, their undo copies as much again: more than the limited child may
// add to its address space, which leaves room for a channel or two of values.
constexpr int kFilteredReadings = 300000;
constexpr std::size_t kFilterHeadroom = std::size_t{32} << 20;

// Noisy readings with spikes, drop-outs and runs of repeated times, so that every filter
// has work to do.
std::string WriteSurvey() {
    GeneratedTextFile file("tempstn");
    AppendSurveyHeaderLine(file.text, 1, 0);
    StationMark mark;
    mark.flag = 4;
    for (int i = 0; i < kFilteredReadings; ++i) {
        const int s = (i - i % 3 * (i % 500 < 30)) / 2 % 86400;  // repeats in some stretches
        const StationTime t{s / 3600, s / 60 % 60, s % 60, (i * 37) % 100, 6, 15, 3};
        double first = 48000 + (i % 997) * 0.013;
        double second = 47000 + (i % 991) * 0.011;
        if (i % 1201 == 600) first += 900.0;
        if (i % 1999 == 1000) second = 0.0;
        AppendReadingLine(file.text, StationLayout::FixedColumns, first, second, t, 0);
        if (i % 100 == 99) {
            mark.x = 500000 + i * 0.5;
            mark.y = 6000000 + (i % 1000);
            mark.mark = i / 100;
            AppendMarkLine(file.text, StationLayout::FixedColumns, mark, t);
        }
        file.Spill();
    }
    return file.Close();
}

bool LimitAddressSpaceAndMemory() {
    // Refused from the start, so that the limit leaves the rest of the program room to
    // filter and save while it refuses the mappings of the containers' files.
    ReplaceImporterRead("t430-ascii", ImportWithoutMemory);
#ifdef TARVEX_TEST_UNDER_ASAN
    // No limit can be set under the sanitizer: the record files' own hook refuses their
    // mappings instead.
    RefuseRecordFileMappings(true);
    return true;
#else
    return test::LimitAddressSpace(kFilterHeadroom);
#endif
}

class SurveyInTemporaryFiles : public ImporterFixture, public ::testing::Test {
protected:
    SurveyInTemporaryFiles() : ImporterFixture("t430-ascii", RegisterT430AsciiImporter) {}

    static void SetUpTestSuite() { s_survey = new std::string(WriteSurvey()); }
    static void TearDownTestSuite() {
        std::remove(s_survey->c_str());
        delete s_survey;
    }

    // In a child: opens the survey, runs the filters, saves to <prefix>filtered.stn, undoes
    // the last filter and saves to <prefix>undone.stn. The child's report: "memory" or
    // "files" (where the readings were), or why it failed; "skip" when no limit can be set.
    std::string RunInChild(bool limited, const std::string& prefix) {
        const ChildRun run =
            test::RunInChild([&] { return !limited || LimitAddressSpaceAndMemory(); },
                             [&] { return OpenFilterAndSave(prefix); });
        if (run.skipped) return "skip";
        EXPECT_TRUE(run.exitedCleanly) << "child status " << run.status;
        return run.report;
    }

    std::string OpenFilterAndSave(const std::string& prefix) {
        OpenOptions options;
        options.format = T430OpenOptions{kT430HeaderMapped};
        auto doc = LoadDocument(*s_survey, options);
        if (!doc) return "not opened: " + messages.last();
        const std::string where = doc->m_pReadingArray->IsInMemory() ? "memory" : "files";
        OnFilterDespike(*doc);
        OnInterpolateDropOuts(*doc);
        OnSmoothDuplicateTimes(*doc);
        SilentProgress progress;
        if (WriteStnFile(*doc, prefix + "filtered.stn", 0, progress) != 1) return "not saved";
        if (doc->Undo() != 1) return "no undo";
        if (WriteStnFile(*doc, prefix + "undone.stn", 0, progress) != 1)
            return "not saved after undo";
        return where;
    }

    static std::string* s_survey;
};

std::string* SurveyInTemporaryFiles::s_survey = nullptr;

TEST_F(SurveyInTemporaryFiles, FiltersUndoesAndSavesTheSameBytesAsInMemory) {
    const std::string inMemory = (tmp / "memory-").string();
    const std::string inFiles = (tmp / "files-").string();
    ASSERT_EQ(RunInChild(false, inMemory), "memory");
    const std::string limited = RunInChild(true, inFiles);
    ASSERT_NE(limited, "skip") << "the address space could not be limited";
    ASSERT_EQ(limited, "files");

    const std::string filtered = TempDir::Read(inMemory + "filtered.stn");
    const std::string undone = TempDir::Read(inMemory + "undone.stn");
    ASSERT_FALSE(filtered.empty());
    EXPECT_NE(filtered, undone);  // the smoothing changed something, and its undo put it back
    EXPECT_TRUE(filtered == TempDir::Read(inFiles + "filtered.stn"));
    EXPECT_TRUE(undone == TempDir::Read(inFiles + "undone.stn"));
}

}  // namespace
}  // namespace tarvex::test
