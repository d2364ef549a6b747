// The positioning writers in the saving table.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "model/containers/reading_array.h"
#include "platform/pcre_dyn_wrapper.h"
#include "platform/progress.h"
#include "positioning/custom_cs.h"
#include "positioning/gps_babel/babel_output.h"
#include "positioning/gps_babel/babel_run.h"
#include "positioning/gps_field_tools/track_fixtures.h"
#include "positioning/gps_interpolation/formatted_interpolator.h"
#include "positioning/gps_routes/gpx_routes.h"
#include "positioning/gps_routes/survey_plan.h"
#include "positioning/gps_time/time_merge.h"
#include "positioning/path_to_utm.h"
#include "positioning/paths/path_from_flags.h"
#include "positioning/projection.h"
#include "positioning/transforms/reference_points_files.h"
#include "positioning/utm_setup_file.h"
#include "saving_table.h"
#include "settings/cs_info.h"
#include "support/build_paths.h"
#include "support/fresh_app_state.h"
#include "support/importer_fixture.h"
#include "support/interpolation_files.h"
#include "support/kvr_file_builder.h"
#include "support/scoped_env.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex::saving {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

std::vector<fs::path> PathToUtmFiles(const TempDir& dir) {
    std::string data = "d rho\n";
    for (int i = 0; i < 300; ++i) data += std::to_string(i) + " 1\n";
    return {dir.Write("model.dat", data), dir.Write("line.path", "0 0\n10 0\n10 10\n")};
}

std::vector<fs::path> PathToUtmHeaderOnly(const TempDir& dir) {
    return {dir.Write("model.dat", "d rho\r\n"), dir.Write("line.path", "0 0\n10 0\n")};
}

// No header line to take the columns from: an empty file.
std::vector<fs::path> PathToUtmNoHeader(const TempDir& dir) {
    return {dir.Write("model.dat", ""), dir.Write("line.path", "0 0\n10 0\n")};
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
        progress.RequestCancel(CancelPoll(1));
        messages.Answer(MsgAnswer::Yes);  // "Are you sure you want to Cancel?"
    }
    const bool ok = ConvertPathToUtm(request, progress);
    g_CsSettings = TCsInfo();
    return {ok, cancel ? std::string() : messages.last(), progress.polls()};
}

Outcome RunSurveyGpx(const std::vector<fs::path>&, const fs::path& output, bool) {
    test::ScriptedMessages messages;
    return {SaveGpx(GpsSurveyPlan{}, output.string()) == 0, messages.last()};
}

// The base-station GPS wizard's time merge: logger lines "hh:mm:ss.ss mm/dd/yy" re-timed by
// the GGA sentences among them.
std::string LoggerLines(const std::string& clock) {
    std::string text = "time date reading\n";
    for (int s = 0; s < 50; ++s) {
        const std::string ss = (s < 10 ? "0" : "") + std::to_string(s);
        text += clock + ":" + ss + ".00 03/15/24 $GPGGA,0003" + ss + ",4530.5,S\n";
        text += clock + ":" + ss + ".50 03/15/24 MAG 48000.1\n";
    }
    return text;
}

std::vector<fs::path> TimeMergeFiles(const TempDir& dir) {
    return {dir.Write("day1.log", LoggerLines("00:01")),
            dir.Write("day2.log", LoggerLines("00:02"))};
}
std::vector<fs::path> EmptyTimeMergeFile(const TempDir& dir) {
    return {dir.Write("day1.log", "time date reading\n")};
}
// Every logger stamp out of range: no line can be re-timed.
std::vector<fs::path> UnreadableTimeMergeFile(const TempDir& dir) {
    return {dir.Write("day1.log", LoggerLines("25:61"))};
}

Outcome RunTimeMergeTo(const std::vector<fs::path>& inputs, const std::vector<fs::path>& outputs,
                       bool cancel) {
    CPcreDynWrapper pcre;
    if (pcre.Load(kPcre2LibraryName) != 1) return {false, "PCRE2 is not installed"};
    TimeMergeSetup setup;
    for (const fs::path& input : inputs) setup.inputs.push_back(input.string());
    for (const fs::path& output : outputs) setup.outputs.push_back(output.string());
    setup.dataPattern =
        R"(^(?<hh>\d\d):(?<mm>\d\d):(?<ss>\d\d(\.\d+)?) (?<mt>\d\d)/(?<dd>\d\d)/(?<yy>\d\d))";
    setup.gpsPattern = R"(GGA,(?<hh>\d\d)(?<mm>\d\d)(?<ss>\d\d))";
    setup.defaultDate = "03/15/24";
    Outcome o;
    const long at = CancelPoll(1);
    o.succeeded = MergeGpsAndDataTimes(pcre, setup, o.message, [&](int, const char*) {
                      return ++o.polls >= at && cancel ? 1 : 0;
                  }) == 1;
    return o;
}

// Every input into the one output the wizard lists.
Outcome RunTimeMerge(const std::vector<fs::path>& inputs, const fs::path& output, bool cancel) {
    return RunTimeMergeTo(inputs, {output}, cancel);
}
// An output for each input.
Outcome RunTimeMergeTwo(const std::vector<fs::path>& inputs, const fs::path& first,
                        const fs::path& second) {
    return RunTimeMergeTo(inputs, {first, second}, false);
}

Outcome RunUtmSetupFile(const std::vector<fs::path>&, const fs::path& output, bool) {
    test::ScriptedMessages messages;
    return {SaveUtmSetupFile(output, TUtmSetupFile{}), messages.last()};
}

// The user's custom coordinate systems, a file the program keeps in its configuration folder
// and adds each definition to. The folder is the table's own through a link named as the
// program's folder, so that the file and its temporary file lie where the rules look.
std::vector<fs::path> CustomCsFile(const TempDir& dir) {
    fs::create_directory_symlink(".", dir / "tarvex");
    dir.Write("custom", std::string(kCustomCsHeader) + "# mine\n<m1> +proj=utm +zone=33 <>\n");
    return {dir / "tarvex" / "custom"};
}

Outcome RunCustomCs(const std::vector<fs::path>& inputs, const fs::path&, bool) {
    test::ScriptedMessages messages;
    const test::ScopedEnv config("XDG_CONFIG_HOME", inputs[0].parent_path().parent_path().string());
    std::string entry;
    const bool ok =
        DefineCustomCS(0, "a1", "UTM 32", "+proj=utm +zone=32 +datum=WGS84", entry) == 1;
    return {ok, messages.last()};
}

// The GPS converter run on a track log. Its output is the wizard's own scratch file, which a
// cancel fills with what was downloaded so far to go on with it: that is no file of the
// user's, so the row has no cancel. The converter writes the file itself: a full disk is its
// failure.
std::vector<fs::path> NmeaTrack(const TempDir& dir) {
    return {dir.Write("track.nmea", test::MidnightTrackNmea())};
}
std::vector<fs::path> EmptyNmeaTrack(const TempDir& dir) { return {dir.Write("track.nmea", "")}; }

Outcome RunConverter(const std::vector<fs::path>& inputs, const fs::path& output, bool) {
    test::ScriptedMessages messages;
    const GpsBabelJob job{"/usr/bin/gpsbabel", "nmea", inputs[0].string(),
                          (test::SourceDataFolder() / "babel-cvs.style").string(), output.string()};
    return {RunGpsBabel(job, {}) == 1, messages.last()};
}

// The converter's output made into the user's column file.
std::string ConverterOutput(int points) {
    std::string text = "LON LAT ALT LOCAL_DATE LOCAL_TIME UTC_DATE UTC_TIME\n";
    for (int i = 0; i < points; ++i) {
        char line[96];
        std::snprintf(line, sizeof line,
                      "15.%08d 52.00000000 100.00 03/16/21 10:%02d:%02d 03/16/21 09:%02d:%02d\n", i,
                      i / 60, i % 60, i / 60, i % 60);
        text += line;
    }
    return text;
}
std::vector<fs::path> ConverterOutputFile(const TempDir& dir) {
    return {dir.Write("converted.txt", ConverterOutput(200))};
}
std::vector<fs::path> EmptyConverterOutputFile(const TempDir& dir) {
    return {dir.Write("converted.txt", ConverterOutput(0))};
}

// A cancel comes half way through the writing.
Outcome RunColumnFile(const std::vector<fs::path>& inputs, const fs::path& output, bool cancel) {
    BabelConversionReport report;
    long polls = 0;
    const long at = CancelPoll(0);  // 0: half way, by the percentage
    const int written = ConvertGpsBabelOutput(
        inputs[0].string(), output.string(), false, false, 0, 0,
        [&](int percent, const std::string&) {
            ++polls;
            return cancel && (at > 0 ? polls >= at : percent >= 50) ? 1 : 0;
        },
        &report);
    return {written > 0, report.error, polls};
}

// The position interpolator: a data file of 600 records (in blocks of a few dozen, so that a
// stop comes half way) and the GPS log around them.
std::string InterpolatorData(int records) {
    std::string text;
    for (int i = 0; i < records; ++i) text += test::DataLine(36672 + i % 100) + "\r\n";
    return text;
}
std::vector<fs::path> InterpolatorFiles(const TempDir& dir) {
    return {dir.Write("data.txt", InterpolatorData(600)),
            dir.Write("gps.txt", test::GpsLog(36670, 36780))};
}
std::vector<fs::path> UntimedInterpolatorFiles(const TempDir& dir) {
    return {dir.Write("data.txt", "1 2 3 4\r\n5 6 7 8\r\n"),
            dir.Write("gps.txt", test::GpsLog(36670, 36780))};
}

// The wizard's run page: its Stop ends the run after the block being written.
class StoppableInterpolator : public CFormattedInterpolator {
public:
    bool stop = false;
    long blocks = 0;
    long stopAt = 1;
    std::string told;

protected:
    void OnError(const std::string& message) override { told = message; }
    void OnNotice(const std::string&) override {}
    int OnProgress(double, int, int) override { return 0; }
    int OnWriteBlock(const TBlock& block) override {
        ++blocks;
        return CFormattedInterpolator::OnWriteBlock(block) && !(stop && blocks >= stopAt) ? 1 : 0;
    }
};

Outcome RunInterpolator(const std::vector<fs::path>& inputs, const fs::path& output, bool cancel) {
    test::FreshAppState fresh;
    test::UseGpsPatterns(false);
    StoppableInterpolator engine;
    engine.stop = cancel;
    engine.stopAt = CancelPoll(1);
    Outcome o;
    if (engine.Load(inputs[0].string(), inputs[1].string(), "", output.string(), 100000.0, 2048)) {
        engine.SetFormat(CFormattedInterpolator::kOriginal, 2);
        o.succeeded = engine.Run() == 1;
    }
    o.message = engine.told;
    o.polls = engine.blocks;
    ReleaseProjection();
    return o;
}

// The global and local reference points as the dialog lists them.
Outcome RunReferencePoints(const std::vector<fs::path>&, const fs::path& output, bool) {
    Outcome o;
    const std::vector<TPointsRow> rows(
        20, {"500000.0", "4500000.0", "10.0", "20.0", "0.1", "0.2", "0.3"});
    o.succeeded = WritePointsFile(output.string(), rows, &o.message);
    return o;
}

// "Create path from flags" on an open survey (a KVR database of one line along x) with a
// flag at each end: the survey's file is the run's input.
std::vector<fs::path> FlaggedSurvey(const TempDir& dir) {
    std::vector<kvr::DataRecord> records;
    for (int i = 1; i <= 20; ++i)
        records.push_back(test::KvrFileBuilder::Record(static_cast<float>(i), 500000.0f + 10 * i,
                                                       4500000.0f, 100000.0f + i));
    return {dir.Write("survey.kvr", test::KvrFileBuilder().Line(1, records).Bytes())};
}

class SurveyOpener : test::KvrImporterFixture {
public:
    using KvrImporterFixture::LoadKvr;
};

Outcome RunPathFromFlags(const std::vector<fs::path>& inputs, const fs::path& output, bool) {
    SurveyOpener opener;
    const std::unique_ptr<SurveyDoc> doc = opener.LoadKvr(inputs[0]);
    if (!doc) return {false, "the survey did not open"};
    doc->SetPathName(inputs[0].string());  // as File > Open names the document
    doc->m_aFlagReadings = {0, doc->m_pReadingArray->GetLastIndex()};
    test::ScriptedMessages messages;
    return {CreatePathFromFlags(*doc, output.string(), 20) == PathFromFlags::Written,
            messages.last()};
}

const Rows kPositioningRows{
    {.name = "Path coordinates->UTM",
     .source = "src/positioning/path_to_utm.cpp",
     .makeInputs = PathToUtmFiles,
     .run = RunPathToUtm,
     .makeEmptyInputs = PathToUtmHeaderOnly,
     .makeFailingInputs = PathToUtmNoHeader},
    {.name = "survey wizard GPX",
     .source = "src/positioning/gps_routes/gpx_routes.cpp",
     .run = RunSurveyGpx,
     .cancels = false},
    {.name = "base-station GPS time merge",
     .source = "src/positioning/gps_time/time_merge.cpp",
     .makeInputs = TimeMergeFiles,
     .run = RunTimeMerge,
     .makeEmptyInputs = EmptyTimeMergeFile,
     .makeFailingInputs = UnreadableTimeMergeFile,
     .runTwoOutputs = RunTimeMergeTwo},
    {.name = "GPS converter run",
     .source = "src/positioning/gps_babel/babel_run.cpp",
     .makeInputs = NmeaTrack,
     .run = RunConverter,
     .makeEmptyInputs = EmptyNmeaTrack,
     .cancels = false,
     .fullDisk = false},
    {.name = "GPS converter column file",
     .source = "src/positioning/gps_babel/babel_output.cpp",
     .makeInputs = ConverterOutputFile,
     .run = RunColumnFile,
     .makeEmptyInputs = EmptyConverterOutputFile},
    {.name = "position interpolator",
     .source = "src/positioning/gps_interpolation/interpolator.cpp",
     .makeInputs = InterpolatorFiles,
     .run = RunInterpolator,
     .makeEmptyInputs = UntimedInterpolatorFiles},
    {.name = "path from flags",
     .source = "src/positioning/paths/path_from_flags.cpp",
     .makeInputs = FlaggedSurvey,
     .run = RunPathFromFlags,
     .cancels = false},
    {.name = "reference points file",
     .source = "src/positioning/transforms/reference_points_files.cpp",
     .run = RunReferencePoints,
     .cancels = false},
    {.name = "UTM setup file",
     .source = "src/positioning/utm_setup_file.cpp",
     .run = RunUtmSetupFile,
     .cancels = false},
    // A first definition makes the file: a missing one is no failure.
    {.name = "custom coordinate system",
     .source = "src/positioning/custom_cs.cpp",
     .makeInputs = CustomCsFile,
     .run = RunCustomCs,
     .cancels = false,
     .rewritesFirstInput = true,
     .readsInputs = false},
};

}  // namespace
}  // namespace tarvex::saving
