// The processing writers in the saving table.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/progress.h"
#include "processing/compare/compare_lines.h"
#include "processing/destripe/destripe_job.h"
#include "processing/destripe/destripe_scan.h"
#include "processing/parametric_spline.h"
#include "saving_table.h"
#include "support/scripted_messages.h"
#include "support/striped_survey.h"
#include "support/temp_dir.h"

namespace tarvex::saving {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// The destripe wizard's statistics file; the corrected survey goes to "output.dat".
std::vector<fs::path> DestripeFiles(const TempDir& dir) {
    test::StripedSurvey survey;
    survey.lines = 6;
    survey.pointsPerLine = 40;
    // The order matters: the run takes inputs[0] as the survey and inputs[1] as the corrected
    // output, and the statistics file may be neither.
    return {dir.Write("survey.dat", test::StripedSurveyText(survey)),
            dir.Write("output.dat", kPrecious)};
}

std::vector<fs::path> EmptyDestripeFiles(const TempDir& dir) {
    return {dir.Write("survey.dat", "X Y FIELD LINE\n"), dir.Write("output.dat", kPrecious)};
}
// Not one line of numbers.
std::vector<fs::path> UnreadableDestripeFiles(const TempDir& dir) {
    return {dir.Write("survey.dat", "X Y FIELD LINE\none two three four\nfive six seven eight\n"),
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
    // Counting from 0, LINE is column 3 of X Y FIELD LINE.
    setup.lineColumn = 3;
    setup.iterations = 50;
    // A header or scan that fails does not end the run: the job still starts with the setup as it
    // stands, and its result decides the outcome.
    if (ReadDestripeHeader(setup)) {
        // The scan has a progress of its own, so its polls are neither counted nor cancelled; poll
        // numbers refer to the job alone.
        SilentProgress scanning;
        DestripeProposal proposal;
        if (ScanDestripeFile(setup, scanning, proposal) && proposal.made)
            TakeDestripeProposal(proposal, setup);
    }
    SilentProgress progress;
    // Cancels at poll 1 unless a CancelAtPoll is alive: if a whole run made 7 polls, the last-poll
    // rule makes this 7.
    if (cancel) progress.RequestCancel(CancelPoll(1));
    DestripeJob job(setup, progress);
    const DestripeJob::Outcome result = job.Run();
    return {result == DestripeJob::Outcome::Completed, messages.last(), progress.polls()};
}

// The compare-lines list as the dialog holds it.
Outcome RunCompareList(const std::vector<fs::path>&, const fs::path& output, bool) {
    Outcome o;
    const std::vector<std::vector<std::string>> rows(20, std::vector<std::string>(6, "12.5"));
    o.succeeded = SaveCompareList(output.string(), rows, &o.message);
    return o;
}

// The spline's points, line by line.
Outcome RunSplineDump(const std::vector<fs::path>&, const fs::path& output, bool) {
    parametric_spline spline(40, 1);
    for (int i = 0; i < 40; ++i) {
        // Point i is (i, 2i) with t = 10i, so the last one, 39, is (39, 78) with t = 390.
        spline.x[i] = i;
        spline.y[i] = 2 * i;
        spline.t[i] = 10 * i;
    }
    spline.set_line_end(0, 0, -1, 0);
    spline.set_line_end(0, 39, -1, 1);
    Outcome o;
    // A result of 0 means success here, unlike the bool of SaveCompareList.
    o.succeeded = spline.dump(output, &o.message) == 0;
    return o;
}

// Building this object adds the rows to the shared table before the tests run. The last two have
// no makeInputs, so the rules about inputs skip them, and their run functions ignore the cancel
// flag, hence cancels is false.
const Rows kProcessingRows{
    {.name = "destripe statistics file",
     .source = "src/processing/destripe/destripe_job.cpp",
     .makeInputs = DestripeFiles,
     .run = RunDestripeStatistics,
     .makeEmptyInputs = EmptyDestripeFiles,
     .makeFailingInputs = UnreadableDestripeFiles},
    {.name = "compare lines list",
     .source = "src/processing/compare/compare_lines.cpp",
     .run = RunCompareList,
     .cancels = false},
    {.name = "parametric spline points",
     .source = "src/processing/parametric_spline.cpp",
     .run = RunSplineDump,
     .cancels = false},
};

}  // namespace
}  // namespace tarvex::saving
