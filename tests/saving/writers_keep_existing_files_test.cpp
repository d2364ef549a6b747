// Every command that writes a file for the user, over the ways a run goes wrong: an output
// named as one of the run's inputs (also through a link), an input that is missing, a
// cancel half way and a full disk. Each must leave what the user had byte for byte, leave
// no temporary file behind, and (where it can fail) say which file and why.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "instruments/serial/field_notes.h"
#include "instruments/t440/t440_converter.h"
#include "kvr/kvr_line_walk.h"
#include "kvr/tools/kvr_run_files.h"
#include "kvr/tools/kvr_tool_params.h"
#include "kvr/tools/kvr_tool_run.h"
#include "kvr/tools/kvr_tool_runner.h"
#include "model/records/spectral_model.h"
#include "platform/progress.h"
#include "positioning/gps_routes/gpx_routes.h"
#include "positioning/gps_routes/survey_plan.h"
#include "positioning/path_to_utm.h"
#include "processing/destripe/destripe_job.h"
#include "processing/destripe/destripe_scan.h"
#include "settings/cs_info.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "support/fresh_app_state.h"
#include "support/kvr_file_builder.h"
#include "support/kvr_tool_standins.h"
#include "support/limited_child.h"
#include "support/scoped_env.h"
#include "support/scripted_messages.h"
#include "support/striped_survey.h"
#include "support/t440_survey_set.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

const std::string kPrecious = "what the user had\r\n";

struct Outcome {
    bool succeeded = false;
    std::string message;  // what the user was told (empty: nothing)
};

struct Writer {
    const char* name;
    // The writer's source file: a source check fails while a file that commits through a
    // saving object has no row here.
    const char* source;
    // The run's inputs, made in the folder; the first is the one a missing-input run loses.
    std::function<std::vector<fs::path>(const TempDir&)> makeInputs;
    // One run writing `output`; with `cancel` the user cancels once the work has begun.
    std::function<Outcome(const std::vector<fs::path>& inputs, const fs::path& output, bool cancel)>
        run;
    bool cancels = true;
    bool readsInputs = true;  // false: the inputs are only named in what is written
    // false: another program writes the output, and a full disk is that program's failure
    // (as any failing KVR tool in the KVR tool commands' tests)
    bool fullDisk = true;
};

// -- the writers --------------------------------------------------------------------------

std::vector<fs::path> T440Set(const TempDir& dir) {
    test::T440SurveySet set;
    for (int i = 0; i < 1500; ++i) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "05/06/10 10:%02d:%02d.000", i / 60, i % 60);
        set.mag.push_back(test::T440MagLine(48000000 + i, -1, stamp));
    }
    set.gps = {test::T440GpsLine("$GPGGA,1*47", "05/06/10 09:00:00.000")};
    set.keys = {"9 09:00:00.000 05/06/10\r\n"};
    const fs::path survey = set.Write(dir.path(), "day1");
    return {survey, dir / "day1.SURVEY.440.LANDMAG", dir / "day1.SURVEY.GPS.GPS",
            dir / "day1.SURVEY440.KeyEvent"};
}

Outcome RunT440(const std::vector<fs::path>& inputs, const fs::path& output, bool cancel) {
    Outcome o;
    const int result =
        ConvertT440Survey(inputs[0].string(), output.string(), o.message,
                          [cancel](int record) { return cancel && record == 1000 ? 1 : 0; });
    o.succeeded = result == kT440Completed;
    return o;
}

std::vector<fs::path> PathToUtmFiles(const TempDir& dir) {
    std::string data = "d rho\n";
    for (int i = 0; i < 300; ++i) data += std::to_string(i) + " 1\n";
    return {dir.Write("model.dat", data), dir.Write("line.path", "0 0\n10 0\n10 10\n")};
}

Outcome RunPathToUtm(const std::vector<fs::path>& inputs, const fs::path& output, bool cancel) {
    test::ScriptedMessages messages;
    PathToUtmRequest request;
    request.dataFile = inputs[0].string();
    request.pathFile = inputs[1].string();
    request.conversionType = 1;
    request.outputFile = output.string();
    SilentProgress progress;
    if (cancel) {
        progress.RequestCancel(1);
        messages.Answer(MsgAnswer::Yes);  // "Are you sure you want to Cancel?"
    }
    const bool ok = ConvertPathToUtm(request, progress);
    g_CsSettings = TCsInfo();
    return {ok, cancel ? std::string() : messages.last()};
}

Outcome RunFieldNotes(const std::vector<fs::path>&, const fs::path& output, bool) {
    test::ScriptedMessages messages;
    FieldNotes notes;
    notes.fill(std::string(150, 'N'));
    return {SaveFieldNotes(output.string(), notes), messages.last()};
}

Outcome RunSurveyGpx(const std::vector<fs::path>&, const fs::path& output, bool) {
    test::ScriptedMessages messages;
    return {SaveGpx(GpsSurveyPlan{}, output.string()) == 0, messages.last()};
}

std::vector<fs::path> KvrToolFiles(const TempDir& dir) {
    return {dir.Write("survey.kvr", std::string(64, 'K')),
            dir.Write("survey.cof", "coefficients\r\n"), dir.Write("survey.lst", "listing\r\n")};
}

Outcome RunKvrParameters(const std::vector<fs::path>& inputs, const fs::path& output, bool) {
    kvr::KvrToolParams p = kvr::KvrToolDefaults(
        kvr::kGazlin, (inputs[0].parent_path() / "survey.stn").string(), TSpectralModel{});
    p.kvrPath = inputs[0].string();
    p.coefficientPath = inputs[1].string();
    p.listingPath = inputs[2].string();
    Outcome o;
    o.succeeded = kvr::WriteParameterFile(output.string(), kvr::kGazlin, p, &o.message);
    return o;
}

// A KVR tool's listing, written by the stand-in GAZLIN tool through the program's steps of
// a run: the run's files checked against each other, the database read, the parameter and
// pointer files written, the old listing set aside while the tool runs. A cancelled run
// stops the tool once it has written half a listing.
std::vector<fs::path> KvrToolRunFiles(const TempDir& dir) {
    const kvr::DataRecord record = test::KvrFileBuilder::Record(1, 500000, 4500000, 100000);
    return {dir.Write("survey.kvr", test::KvrFileBuilder().Line(5, {record, record}).Bytes()),
            dir.Write("survey.cof", "coefficients\r\n")};
}

Outcome RunKvrTool(const std::vector<fs::path>& inputs, const fs::path& output, bool cancel) {
    using namespace kvr;
    test::ScriptedMessages messages;
    const TempDir own;  // the stand-ins and the parameter file, away from the folder looked at
    const test::KvrToolStandIns tools(own / "bin");
    const test::ScopedEnv mode("KVR_STANDIN_MODE", cancel ? "stall:30000" : "success");
    KvrToolParams p = KvrToolDefaults(kGazlin, (own / "survey.stn").string(), TSpectralModel{});
    p.kvrPath = inputs[0].string();
    p.coefficientPath = inputs[1].string();
    p.listingPath = output.string();
    const std::string parameters = (own / "run.hdg").string();
    const std::string folder = KvrWorkingFolderOf(p.listingPath);
    Outcome o;
    const std::string clash = KvrRunFileClash(KvrRunFilesOf(kGazlin, p, parameters));
    if (!clash.empty()) return {false, clash};
    if (!LoadLineList(p.kvrPath).opened) return {false, "Invalid input KVR file"};
    if (!WriteParameterFile(parameters, kGazlin, p, &o.message) ||
        !WritePointerFile(folder, kGazlin, parameters, &o.message))
        return o;
    {
        KvrToolRun run(kGazlin, folder, KvrToolOutputsOf(kGazlin, p));
        if (run.Start() && cancel) {
            for (int i = 0; i < 1000 && !fs::exists(folder + "GAZLIN.RUNNING"); ++i)
                ::usleep(10000);
            run.Abandon();
        } else if (run.program().started()) {
            const KvrRunOutcome outcome =
                WaitForKvrTool(folder + "GAZLIN.ERR", KvrWaitClock{}, EndOf(run.program()));
            o.succeeded = outcome == KvrRunOutcome::Succeeded;
            if (o.succeeded) run.Accept();
        }
    }
    // The tool's pointer, verdict and marker files are the run's own, not leftovers.
    for (const char* name : {"GAZLIN.PAR", "GAZLIN.ERR", "GAZLIN.RUNNING"})
        fs::remove(folder + name);
    if (o.message.empty()) o.message = messages.last();
    return o;
}

// The destripe wizard's statistics file; the corrected survey goes to "output.dat".
std::vector<fs::path> DestripeFiles(const TempDir& dir) {
    test::StripedSurvey survey;
    survey.lines = 6;
    survey.pointsPerLine = 40;
    return {dir.Write("survey.dat", test::StripedSurveyText(survey)),
            dir.Write("output.dat", kPrecious)};
}

Outcome RunDestripeStatistics(const std::vector<fs::path>& inputs, const fs::path& output,
                              bool cancel) {
    test::ScriptedMessages messages;
    DestripeSetup setup;
    setup.inputFile = inputs[0].string();
    setup.outputFile = inputs[1].string();
    setup.statsFile = output.string();
    setup.writeStats = true;
    setup.splitByDistance = false;
    setup.lineColumn = 3;
    setup.iterations = 50;
    if (ReadDestripeHeader(setup)) {
        SilentProgress scanning;
        DestripeProposal proposal;
        if (ScanDestripeFile(setup, scanning, proposal) && proposal.made)
            TakeDestripeProposal(proposal, setup);
    }
    SilentProgress progress;
    if (cancel) progress.RequestCancel(1);
    DestripeJob job(setup, progress);
    const DestripeJob::Outcome result = job.Run();
    return {result == DestripeJob::Outcome::Completed, messages.last()};
}

// What `work` writes to stderr, through a pipe: a capture through a file would itself hit
// the full disk.
std::string StderrOf(const std::function<void()>& work) {
    int ends[2];
    if (::pipe(ends) != 0) return {};
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(ends[1], 2);
    work();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(ends[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    ::close(ends[0]);
    return text;
}

Outcome RunSettings(const std::vector<fs::path>&, const fs::path& output, bool) {
    test::FreshAppState fresh;
    ini::SettingsContext context;
    context.regexLibraryLoaded = true;
    SettingsFile file(output);
    Outcome o;
    o.message = StderrOf([&] { o.succeeded = file.Save(AppSettings(), context); });
    return o;
}

const Writer kWriters[] = {
    {"t-440 STN converter", "src/instruments/t440/t440_converter.cpp", T440Set, RunT440},
    {"Path coordinates->UTM", "src/positioning/path_to_utm.cpp", PathToUtmFiles, RunPathToUtm},
    {"field notes Save", "src/instruments/serial/field_notes.cpp", nullptr, RunFieldNotes, false},
    {"survey wizard GPX", "src/positioning/gps_routes/gpx_routes.cpp", nullptr, RunSurveyGpx,
     false},
    {"KVR tool parameter file", "src/kvr/tools/kvr_tool_params.cpp", KvrToolFiles, RunKvrParameters,
     false, false},
    {"destripe statistics file", "src/processing/destripe/destripe_job.cpp", DestripeFiles,
     RunDestripeStatistics},
    {"KVR tool listing", "src/kvr/tools/kvr_tool_run.cpp", KvrToolRunFiles, RunKvrTool, true, true,
     false},
    {"settings file", "src/settings/settings_file.cpp", nullptr, RunSettings, false},
};

// -- the checks ---------------------------------------------------------------------------

std::vector<std::string> Contents(const std::vector<fs::path>& files) {
    std::vector<std::string> contents;
    for (const fs::path& f : files) contents.push_back(TempDir::Read(f));
    return contents;
}

TEST(SavingRule, AnOutputNamedAsAnInputIsRefusedBeforeAnythingIsWritten) {
    for (const Writer& w : kWriters) {
        if (!w.makeInputs) continue;
        for (const bool throughLink : {false, true}) {
            TempDir dir;
            const std::vector<fs::path> inputs = w.makeInputs(dir);
            for (std::size_t i = 0; i < inputs.size(); ++i) {
                SCOPED_TRACE(std::string(w.name) + ", input " + inputs[i].filename().string() +
                             (throughLink ? " through a link" : ""));
                fs::path output = inputs[i];
                if (throughLink) {
                    output = dir / "sub" / "link.out";
                    fs::create_directories(output.parent_path());
                    fs::remove(output);
                    fs::create_symlink(fs::relative(inputs[i], output.parent_path()), output);
                }
                const std::vector<std::string> before = Contents(inputs);
                const std::vector<std::string> entries = dir.Entries();
                const Outcome o = w.run(inputs, output, false);
                EXPECT_FALSE(o.succeeded);
                EXPECT_EQ(Contents(inputs), before) << "an input was changed";
                EXPECT_EQ(dir.Entries(), entries) << "something was left behind";
                EXPECT_NE(o.message.find(output.string()), std::string::npos) << o.message;
            }
        }
    }
}

TEST(SavingRule, AMissingInputLeavesTheExistingOutputAsItWas) {
    for (const Writer& w : kWriters) {
        if (!w.makeInputs || !w.readsInputs) continue;
        SCOPED_TRACE(w.name);
        TempDir dir;
        const std::vector<fs::path> inputs = w.makeInputs(dir);
        fs::remove(inputs[0]);
        const fs::path output = dir.Write("existing.out", kPrecious);
        const std::vector<std::string> entries = dir.Entries();
        EXPECT_FALSE(w.run(inputs, output, false).succeeded);
        EXPECT_EQ(TempDir::Read(output), kPrecious);
        EXPECT_EQ(dir.Entries(), entries);
    }
}

TEST(SavingRule, ACancelLeavesTheExistingOutputAndNoTemporaryFile) {
    for (const Writer& w : kWriters) {
        if (!w.cancels) continue;
        SCOPED_TRACE(w.name);
        TempDir dir;
        const std::vector<fs::path> inputs =
            w.makeInputs ? w.makeInputs(dir) : std::vector<fs::path>{};
        const fs::path output = dir.Write("existing.out", kPrecious);
        const std::vector<std::string> entries = dir.Entries();
        EXPECT_FALSE(w.run(inputs, output, true).succeeded);
        EXPECT_EQ(TempDir::Read(output), kPrecious);
        EXPECT_EQ(dir.Entries(), entries);
    }
}

TEST(SavingRule, AFullDiskNamesTheFileAndLeavesTheExistingOutput) {
    for (const Writer& w : kWriters) {
        if (!w.fullDisk) continue;
        SCOPED_TRACE(w.name);
        TempDir dir;
        const std::vector<fs::path> inputs =
            w.makeInputs ? w.makeInputs(dir) : std::vector<fs::path>{};
        const fs::path output = dir.Write("existing.out", kPrecious);
        const std::vector<std::string> entries = dir.Entries();
        // Smaller than any of the outputs: the disk fills up while the temporary file is written.
        const test::ChildRun child = test::RunOnFullDisk(16, [&] {
            const Outcome o = w.run(inputs, output, false);
            return std::string(o.succeeded ? "1" : "0") + o.message;
        });
        if (child.skipped) GTEST_SKIP() << "no file size limit can be set here";
        ASSERT_TRUE(child.exitedCleanly) << child.status;
        ASSERT_FALSE(child.report.empty());
        EXPECT_EQ(child.report[0], '0') << "a full disk was reported as success";
        EXPECT_NE(child.report.find(output.string()), std::string::npos) << child.report;
        EXPECT_NE(child.report.find("File too large"), std::string::npos) << child.report;
        EXPECT_EQ(TempDir::Read(output), kPrecious);
        EXPECT_EQ(dir.Entries(), entries);
    }
}

}  // namespace
}  // namespace tarvex
