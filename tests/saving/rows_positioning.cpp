// The positioning writers in the saving table.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/progress.h"
#include "positioning/gps_routes/gpx_routes.h"
#include "positioning/gps_routes/survey_plan.h"
#include "positioning/path_to_utm.h"
#include "saving_table.h"
#include "settings/cs_info.h"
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
        progress.RequestCancel(1);
        messages.Answer(MsgAnswer::Yes);  // "Are you sure you want to Cancel?"
    }
    const bool ok = ConvertPathToUtm(request, progress);
    g_CsSettings = TCsInfo();
    return {ok, cancel ? std::string() : messages.last()};
}

Outcome RunSurveyGpx(const std::vector<fs::path>&, const fs::path& output, bool) {
    test::ScriptedMessages messages;
    return {SaveGpx(GpsSurveyPlan{}, output.string()) == 0, messages.last()};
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
};

}  // namespace
}  // namespace tarvex::saving
