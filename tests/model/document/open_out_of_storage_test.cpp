// Opening a survey that fits neither in memory nor in a temporary file: the open must fail
// with one message that says where and why, rather than open a survey with readings
// missing or zeroed, which a save would then write over the user's file.
//
// Each case runs in a child process whose address space is limited, so the record
// containers really run out of memory while the station file is read.
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "instruments/station/import_430_ascii.h"
#include "instruments/station/station_line_writer.h"
#include "model/containers/array_memory.h"
#include "model/document/import_without_memory.h"
#include "model/document/importer_registry.h"
#include "model/load/document_load.h"
#include "support/generated_text_file.h"
#include "support/importer_fixture.h"
#include "support/limited_child.h"
#include "support/station/sample_station.h"

namespace tarvex::test {
namespace {

// About 30 MB of records (29-byte readings and three 12-byte values each): far more than
// the child may add to its address space.
constexpr int kReadings = 450000;
constexpr rlim_t kHeadroom = rlim_t{16} << 20;

std::string WriteBigSurvey() {
    GeneratedTextFile file("bigstn");
    AppendSurveyHeaderLine(file.text, 1, 0);
    for (int i = 0; i < kReadings; ++i) {
        AppendWalkingSurveyReading(file.text, i);
        file.Spill();
    }
    return file.Close();
}

bool LimitAddressSpace() {
#ifdef TARVEX_TEST_UNDER_ASAN
    // The sanitizer reserves terabytes of shadow memory, so an address-space limit cannot be
    // set under it; the containers' allocation hook refuses their growth instead.
    ReplaceImporterRead("t430-ascii", ImportWithoutMemory);
    return true;
#else
    return test::LimitAddressSpace(kHeadroom);
#endif
}

// A tmpfs of 64 KiB, filled, mounted at `folder` in a mount namespace of this process only.
bool MountFullFileSystem(const std::string& folder) {
    if (::unshare(CLONE_NEWNS) != 0) return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    if (::mount("tarvex-test", folder.c_str(), "tmpfs", 0, "size=64k") != 0) return false;
    std::FILE* filler = std::fopen((folder + "/filler").c_str(), "wb");
    if (!filler) return false;
    const std::vector<char> block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
           std::fflush(filler) == 0) {
    }
    std::fclose(filler);
    return true;
}

struct OpenOutcome {
    bool skipped = false;
    bool opened = false;
    std::vector<std::string> messages;
    bool surveyUnchanged = false;

    // No document, the survey file as it was, and one message that begins with `start`.
    void ExpectRefusedSaying(const std::string& start) const {
        EXPECT_FALSE(opened);
        EXPECT_TRUE(surveyUnchanged);
        ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
        EXPECT_EQ(messages[0].rfind(start, 0), 0u) << messages[0];
    }
};

class OpenOutOfStorage : public ImporterFixture, public ::testing::Test {
protected:
    OpenOutOfStorage() : ImporterFixture("t430-ascii", RegisterT430AsciiImporter) {}

    static void SetUpTestSuite() { s_survey = new std::string(WriteBigSurvey()); }
    static void TearDownTestSuite() {
        std::remove(s_survey->c_str());
        delete s_survey;
    }

    // Opens the big survey in a child process with $TMPDIR := tmpdir and a limited address
    // space; `prepare` runs in the child first (false: this machine cannot run the case).
    OpenOutcome OpenInChild(const std::string& tmpdir, bool (*prepare)(const std::string&)) {
        const std::string before = TempDir::Read(*s_survey);
        const ChildRun run = RunInChild(
            [&] { return (!prepare || prepare(tmpdir)) && LimitAddressSpace(); },
            [&] {
                ::setenv("TMPDIR", tmpdir.c_str(), 1);
                OpenOptions options;
                options.format = T430OpenOptions{kT430HeaderMapped};
                std::string report = LoadDocument(*s_survey, options) ? "opened" : "refused";
                for (const std::string& text : messages.texts()) report += '\x1e' + text;
                return report;
            });
        OpenOutcome outcome;
        outcome.surveyUnchanged = TempDir::Read(*s_survey) == before;
        if (run.skipped) {
            outcome.skipped = true;
            return outcome;
        }
        EXPECT_TRUE(run.exitedCleanly) << "child status " << run.status;
        const std::string& report = run.report;
        std::size_t end = report.find('\x1e');
        outcome.opened = report.substr(0, end) == "opened";
        while (end != std::string::npos) {
            const std::size_t next = report.find('\x1e', end + 1);
            outcome.messages.push_back(
                report.substr(end + 1, next == std::string::npos ? next : next - end - 1));
            end = next;
        }
        return outcome;
    }

    static std::string* s_survey;
};

std::string* OpenOutOfStorage::s_survey = nullptr;

TEST_F(OpenOutOfStorage, AMissingTemporaryFolderIsNamedOnceAndTheOpenFails) {
    const std::string missing = (tmp / "no-such-folder").string();
    const OpenOutcome outcome = OpenInChild(missing, nullptr);
    ASSERT_FALSE(outcome.skipped) << "the address space could not be limited";
    outcome.ExpectRefusedSaying("FAILED TO CREATE TEMPORARY FILE in " + missing +
                                ": No such file or directory");
}

TEST_F(OpenOutOfStorage, AFullTemporaryFileSystemIsNamedOnceAndTheOpenFails) {
    const std::string full = (tmp / "full").string();
    std::filesystem::create_directory(full);
    const OpenOutcome outcome = OpenInChild(full, MountFullFileSystem);
    if (outcome.skipped) GTEST_SKIP() << "no small file system can be mounted here";
    outcome.ExpectRefusedSaying("FAILED TO WRITE TEMPORARY FILE in " + full +
                                ": No space left on device");
    // The mount was the child's own: nothing of it is left here.
    EXPECT_FALSE(std::filesystem::exists(full + "/filler"));
}

}  // namespace
}  // namespace tarvex::test
