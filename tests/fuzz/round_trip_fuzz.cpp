// Open (as a dropped file: any kind the cascade knows), save, open the saved file as a
// station file, save again: the two saved files must be the same bytes.
// The first save brings any input to the station file the program writes; from then on a
// save must keep everything the file holds. A saved file that does not open again, or that
// saves differently, stops the run.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "fuzz_harness.h"
#include "model/document/survey_doc.h"
#include "seeds.h"

namespace tarvex::fuzz {
namespace {

// File > Save of the document under a new name; the bytes written, empty when nothing was.
std::string SaveAs(SurveyDoc& doc, const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    doc.SetPathName(path);
    doc.SetModifiedFlag(true);
    if (doc.Save() != 1 || !std::filesystem::exists(path)) return {};
    return ReadFile(path);
}

[[noreturn]] void Stop(const char* what, const std::string& first, const std::string& second) {
    size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
    std::fprintf(
        stderr,
        "round trip: %s (from byte %zu)\n--- first save:\n%.4000s\n--- second save:\n%.4000s\n",
        what, at, first.c_str(), second.c_str());
    std::abort();
}

}  // namespace

std::vector<std::string> Seeds() {
    std::vector<std::string> seeds = StationFileSeeds();
    for (std::string& dump : DumpSeeds()) seeds.push_back(std::move(dump));
    return seeds;
}

}  // namespace tarvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarvex::fuzz;
    std::string firstPath, first;
    {
        InputRun run;
        const std::vector<tarvex::SurveyDoc*> docs =
            OpenAsDropped(WriteFile("survey.stn", data, size));
        if (docs.empty()) return 0;
        firstPath = WriteFile("first.stn", "");
        first = SaveAs(*docs.front(), firstPath);
        if (first.empty()) return 0;
    }
    InputRun run;
    const std::vector<tarvex::SurveyDoc*> docs = OpenAsFileOpen("t430-ascii", firstPath);
    if (docs.empty()) Stop("the saved file does not open again", first, "");
    const std::string second = SaveAs(*docs.front(), WriteFile("second.stn", ""));
    if (second != first) Stop("the second save differs from the first", first, second);
    return 0;
}
