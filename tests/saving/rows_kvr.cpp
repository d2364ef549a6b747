// The KVR tools' writers in the saving table.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kvr/kvr_line_walk.h"
#include "kvr/kvr_old_format.h"
#include "kvr/line_edits/kvr_merge_lines.h"
#include "kvr/line_edits/kvr_modify_lines.h"
#include "kvr/line_edits/kvr_split_line.h"
#include "kvr/simulation/kvr_simulation_run.h"
#include "kvr/surfer_to_kvr/columns_to_kvr.h"
#include "kvr/tools/kvr_run_files.h"
#include "kvr/tools/kvr_tool_params.h"
#include "kvr/tools/kvr_tool_run.h"
#include "kvr/tools/kvr_tool_runner.h"
#include "model/records/spectral_model.h"
#include "platform/progress.h"
#include "saving_table.h"
#include "support/kvr_file_builder.h"
#include "support/kvr_tool_standins.h"
#include "support/scoped_env.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex::saving {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Builds the table of KVR rows, pairing functions that write input files into a temporary folder
// with functions that run one KVR writer on them and return an Outcome. The order of the paths a
// maker returns is its contract with the runner, which picks them by position: inputs[0],
// inputs[1] and so on. Some runners write to the output path they are given, while the line edits
// and the format conversion ignore it and change inputs[0] in place. Runners that can be cancelled
// stop the work from inside, by a progress object, a callback or the tool's marker file.
std::vector<fs::path> KvrToolFiles(const TempDir& dir) {
    return {dir.Write("survey.kvr", std::string(64, 'K')),
            dir.Write("survey.cof", "coefficients\r\n"), dir.Write("survey.lst", "listing\r\n")};
}

// The three inputs only lend their paths to the parameters here, in the order KvrToolFiles returns
// them. The survey.stn path is built beside the first input although the maker writes no such
// file.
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
    // File names are appended to this folder below with no separator between, so it has to end in
    // one.
    const std::string folder = KvrWorkingFolderOf(p.listingPath);
    Outcome o;
    // The clash and database checks come before anything is written to the working folder, so
    // their early returns have no pointer file to clear up.
    const std::string clash = KvrRunFileClash(KvrRunFilesOf(kGazlin, p, parameters));
    if (!clash.empty()) return {false, clash};
    if (!LoadLineList(p.kvrPath).opened) return {false, "Invalid input KVR file"};
    // The pointer file names the parameter file, so it is written second, and only if the first
    // write succeeded. Either failure leaves its text in o.message.
    if (!WriteParameterFile(parameters, kGazlin, p, &o.message) ||
        !WritePointerFile(folder, kGazlin, parameters, &o.message))
        return o;
    {
        // The inner block ends the run object's life before the tool's files are removed below.
        KvrToolRun run(kGazlin, folder, KvrToolOutputsOf(kGazlin, p));
        if (run.Start() && cancel) {
            // Waits up to 1000 times 10 ms, about ten seconds, for the marker that shows the tool
            // is running. Abandon follows even if the marker never appears, so the wait cannot
            // hang the test.
            for (int i = 0; i < 1000 && !fs::exists(folder + "GAZLIN.RUNNING"); ++i)
                ::usleep(10000);
            run.Abandon();
        } else if (run.program().started()) {
            // The wait watches both the verdict file and the end of the program. Accept is called
            // for a Succeeded outcome alone; after any other, the run object is destroyed without
            // it.
            const KvrRunOutcome outcome =
                WaitForKvrTool(folder + "GAZLIN.ERR", KvrWaitClock{}, EndOf(run.program()));
            o.succeeded = outcome == KvrRunOutcome::Succeeded;
            if (o.succeeded) run.Accept();
        }
    }
    // The tool's pointer, verdict and marker files are the run's own, not leftovers.
    for (const char* name : {"GAZLIN.PAR", "GAZLIN.ERR", "GAZLIN.RUNNING"})
        fs::remove(folder + name);
    // A message already set by the steps above wins over the last one shown on screen.
    if (o.message.empty()) o.message = messages.last();
    return o;
}

// A database of two lines, 5 (fiducials 1 to 3) and 7 (4 and 5), as the line edits and the
// conversion find it.
std::string TwoLines(bool oldFormat) {
    // Each record shifts with its fiducial, so records can be told apart: at(3) is built from 3,
    // 500003, 4500000 and 100003.
    const auto at = [](float f) {
        return test::KvrFileBuilder::Record(f, 500000 + f, 4500000, 100000 + f);
    };
    return test::KvrFileBuilder()
        .OldFormat(oldFormat)
        .Line(5, {at(1), at(2), at(3)})
        .Line(7, {at(4), at(5)})
        .Bytes();
}

std::vector<fs::path> KvrDatabase(const TempDir& dir) {
    return {dir.Write("survey.kvr", TwoLines(false))};
}
std::vector<fs::path> EmptyKvrDatabase(const TempDir& dir) { return {dir.Write("survey.kvr", "")}; }
// The last line's data records lost.
std::vector<fs::path> CutShortKvrDatabase(const TempDir& dir) {
    const std::string bytes = TwoLines(false);
    return {dir.Write("survey.kvr", bytes.substr(0, bytes.size() - 2 * 64))};
}

std::vector<fs::path> OldKvrDatabase(const TempDir& dir) {
    return {dir.Write("survey.kvr", TwoLines(true))};
}
// Unlike the empty database above, which has zero bytes, this one is what the builder gives in the
// old format when no line is added.
std::vector<fs::path> EmptyOldKvrDatabase(const TempDir& dir) {
    return {dir.Write("survey.kvr", test::KvrFileBuilder().OldFormat().Bytes())};
}
// The file header and the first line: the last line's header is gone.
std::vector<fs::path> CutShortOldKvrDatabase(const TempDir& dir) {
    return {dir.Write("survey.kvr", TwoLines(true).substr(0, 6 * 64))};
}

// The line edits have no cancel once they run: the dialog's Cancel comes before any of them.
Outcome RunKvrEdit(const std::function<bool(const std::string&)>& edit,
                   const std::vector<fs::path>& inputs) {
    // Has to exist before the edit runs, as the outcome's message is the last one it caught.
    test::ScriptedMessages messages;
    Outcome o;
    o.succeeded = edit(inputs[0].string());
    o.message = messages.last();
    return o;
}

Outcome RunKvrMerge(const std::vector<fs::path>& inputs, const fs::path&, bool) {
    return RunKvrEdit([](const std::string& path) { return kvr::MergeKvrLines(path, 5); }, inputs);
}
Outcome RunKvrSplit(const std::vector<fs::path>& inputs, const fs::path&, bool) {
    return RunKvrEdit([](const std::string& path) { return kvr::SplitKvrLine(path, 5, 2, 9); },
                      inputs);
}
Outcome RunKvrModify(const std::vector<fs::path>& inputs, const fs::path&, bool) {
    return RunKvrEdit(
        [](const std::string& path) {
            return kvr::ModifyKvrLines(path, {{5, "12", "2.5"}, {7, "7", "0.00"}}, nullptr);
        },
        inputs);
}
Outcome RunKvrConversion(const std::vector<fs::path>& inputs, const fs::path&, bool) {
    return RunKvrEdit(kvr::ConvertKvrToNewFormat, inputs);
}

// Columns to KVR: line number and X columns under a header line.
std::vector<fs::path> ColumnFile(const TempDir& dir) {
    std::string text = "LINE X\n";
    for (int i = 0; i < 50; ++i)
        text += std::to_string(1 + i / 10) + " " + std::to_string(i) + "\n";
    return {dir.Write("columns.dat", text)};
}
std::vector<fs::path> EmptyColumnFile(const TempDir& dir) {
    return {dir.Write("columns.dat", "LINE X\n")};
}

// A cancel comes once some lines are converted.
Outcome RunColumnsToKvr(const std::vector<fs::path>& inputs, const fs::path& output, bool cancel) {
    test::ScriptedMessages messages;
    SilentProgress progress;
    if (cancel) {
        // Both the cancel and the answer to its question are set up before the conversion, which
        // runs to its end within one call.
        progress.RequestCancel(CancelPoll(15));
        messages.Answer(MsgAnswer::Yes);  // "Are you sure you want to Cancel?"
    }
    std::error_code missing;
    // The error_code overload does not throw. On failure it returns the largest unsigned value,
    // which would become -1 in the cast, so a missing file is passed as size 0.
    const auto size = fs::file_size(inputs[0], missing);
    kvr::SetColumnsToKvrProgress(&progress, missing ? 0 : static_cast<int64_t>(size));
    const int mapping[] = {0, 2};
    Outcome o;
    // Zero means success here, unlike the simulation below, where it is 1. The 2 after mapping is
    // its element count and must change with it.
    o.succeeded = kvr::ConvertColumnsToKvr(inputs[0].string(), output.string(), mapping, 2, 0,
                                           o.message) == 0;
    // The converter was handed a pointer to the local progress object, so it is cleared before
    // this function returns and leaves the pointer dangling.
    kvr::SetColumnsToKvrProgress(nullptr, 0);
    o.polls = progress.polls();
    return o;
}

// The KVR simulation: a field profile and a base-station log of 101 seconds.
std::string BaseStationLog(int seconds) {
    // The header is written whatever the count, so 0 seconds gives a log with a header and no
    // readings.
    std::string text = "DATE TIME FIELD\r\n";
    for (int i = 0; i < seconds; ++i) {
        char line[64];
        // Time and field both rise by one a second: i = 75 gives 10:01:15 and 50075. The hour is
        // fixed, so the times hold for up to 3600 rows.
        std::snprintf(line, sizeof line, "05/15/03 10:%02d:%02d %d\r\n", i / 60, i % 60, 50000 + i);
        text += line;
    }
    return text;
}
std::string FieldProfile() {
    std::string text;
    // Eleven values, from 100 to 200 in steps of 10.
    for (int j = 0; j <= 10; ++j) text += std::to_string(100 + 10 * j) + "\r\n";
    return text;
}
std::vector<fs::path> SimulationFiles(const TempDir& dir) {
    return {dir.Write("profile.dat", FieldProfile()), dir.Write("base.dat", BaseStationLog(101))};
}
// Only the base-station log is empty; the profile stays whole.
std::vector<fs::path> EmptySimulationFiles(const TempDir& dir) {
    return {dir.Write("profile.dat", FieldProfile()), dir.Write("base.dat", BaseStationLog(0))};
}
// Here the profile is the bad file and the log is good, so a failure comes from the profile.
std::vector<fs::path> UnreadableSimulationFiles(const TempDir& dir) {
    return {dir.Write("profile.dat", "no\r\nnumbers\r\n"),
            dir.Write("base.dat", BaseStationLog(101))};
}

// A cancel comes once ten samples are made.
Outcome RunKvrSimulationTo(const std::vector<fs::path>& inputs, const fs::path& output,
                           bool cancel) {
    test::ScriptedMessages messages;
    KvrSettings s;
    s.m_strSimMagFile = inputs[0].string();
    s.m_strSimBaseFile = inputs[1].string();
    // These match BaseStationLog: one header line, then date, time and field in columns 0, 1 and
    // 2, counted from zero.
    s.m_nSimBaseHeader = 1;
    s.m_nSimBaseFieldColumn = 2;
    s.m_nSimBaseTimeColumn = 1;
    s.m_nSimBaseDateColumn = 0;
    s.m_nSimSpeedUnits = 2;
    s.m_dSimBoatSpeed = 10.0;
    s.m_dSimSeparation = 20.0;
    s.m_strSimOutputFile = output.string();
    const long at = CancelPoll(10);
    Outcome o;
    o.succeeded = RunKvrSimulation(s, SimulationWindow{}, [&](int, const std::string&) {
                      // The count goes up first, so every call is counted whether or not a cancel
                      // is wanted. The stop is returned on the one call whose number equals at.
                      return ++o.polls == at && cancel ? 1 : 0;
                  }) == 1;
    o.message = messages.last();
    return o;
}

// The flags must agree with the runners. Rows whose runner ignores its cancel argument set cancels
// to false, and those that edit inputs[0] set rewritesFirstInput. The listing row sets countsPolls
// to false because RunKvrTool never fills in polls. Designated initialisers have to follow the
// order in which the members are declared.
const Rows kKvrRows{
    {.name = "KVR tool parameter file",
     .source = "src/kvr/tools/kvr_tool_params.cpp",
     .makeInputs = KvrToolFiles,
     .run = RunKvrParameters,
     .cancels = false,
     .readsInputs = false},
    {.name = "KVR tool listing",
     .source = "src/kvr/tools/kvr_tool_run.cpp",
     .makeInputs = KvrToolRunFiles,
     .run = RunKvrTool,
     .fullDisk = false,
     .countsPolls = false},
    {.name = "columns to KVR",
     .source = "src/kvr/surfer_to_kvr/columns_to_kvr.cpp",
     .makeInputs = ColumnFile,
     .run = RunColumnsToKvr,
     .makeEmptyInputs = EmptyColumnFile},
    {.name = "KVR simulation",
     .source = "src/kvr/simulation/kvr_simulation_run.cpp",
     .makeInputs = SimulationFiles,
     .run = RunKvrSimulationTo,
     .makeEmptyInputs = EmptySimulationFiles,
     .makeFailingInputs = UnreadableSimulationFiles},
    {.name = "KVR merge lines",
     .source = "src/kvr/line_edits/kvr_merge_lines.cpp",
     .makeInputs = KvrDatabase,
     .run = RunKvrMerge,
     .makeEmptyInputs = EmptyKvrDatabase,
     .makeFailingInputs = CutShortKvrDatabase,
     .cancels = false,
     .rewritesFirstInput = true},
    {.name = "KVR split line",
     .source = "src/kvr/line_edits/kvr_split_line.cpp",
     .makeInputs = KvrDatabase,
     .run = RunKvrSplit,
     .makeEmptyInputs = EmptyKvrDatabase,
     .makeFailingInputs = CutShortKvrDatabase,
     .cancels = false,
     .rewritesFirstInput = true},
    {.name = "KVR modify lag and line number",
     .source = "src/kvr/line_edits/kvr_modify_lines.cpp",
     .makeInputs = KvrDatabase,
     .run = RunKvrModify,
     .makeEmptyInputs = EmptyKvrDatabase,
     .makeFailingInputs = CutShortKvrDatabase,
     .cancels = false,
     .rewritesFirstInput = true},
    {.name = "KVR old format conversion",
     .source = "src/kvr/kvr_old_format.cpp",
     .makeInputs = OldKvrDatabase,
     .run = RunKvrConversion,
     .makeEmptyInputs = EmptyOldKvrDatabase,
     .makeFailingInputs = CutShortOldKvrDatabase,
     .cancels = false,
     .rewritesFirstInput = true},
};

}  // namespace
}  // namespace tarvex::saving
