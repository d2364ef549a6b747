// Runs a fuzz target without libFuzzer, so that any compiler builds it and the test run keeps
// every input fixed: first the seeds the target makes with the tests' writers, then each file
// named on the command line (a folder: each file in it, in name order).
//   replay_<target> [FILE|FOLDER]...                replay the seeds and the files
//   replay_<target> --inputs-only [FILE|FOLDER]...  replay the files alone (to look at one)
//   replay_<target> --write-seeds FOLDER            write the seeds as the start corpus of a fuzz
//   run
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_harness.h"

namespace fs = std::filesystem;

namespace {

void Run(const std::string& bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> seeds = tarvex::fuzz::Seeds();
    if (argc == 3 && std::string(argv[1]) == "--write-seeds") {
        fs::create_directories(argv[2]);
        for (size_t i = 0; i < seeds.size(); ++i)
            std::ofstream(fs::path(argv[2]) / ("seed-" + std::to_string(i)), std::ios::binary)
                << seeds[i];
        std::printf("%zu seeds written to %s\n", seeds.size(), argv[2]);
        return 0;
    }
    const bool inputsOnly = argc > 1 && std::string(argv[1]) == "--inputs-only";
    // Each seed is made to reach the reader of the line it is opened under: one that another
    // reader or the cascade takes would fuzz the wrong code.
    if (!inputsOnly)
        for (size_t i = 0; i < seeds.size(); ++i) {
            Run(seeds[i]);
            const tarvex::fuzz::ReaderReached reached = tarvex::fuzz::LastRunReader();
            if (!reached.expected.empty() && !reached.ran) {
                std::fprintf(stderr, "seed %zu did not reach the reader \"%s\"\n", i,
                             reached.expected.c_str());
                return 1;
            }
        }
    size_t replayed = 0;
    for (int i = inputsOnly ? 2 : 1; i < argc; ++i) {
        std::vector<fs::path> files;
        if (fs::is_directory(argv[i])) {
            for (const auto& entry : fs::directory_iterator(argv[i]))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());
        } else if (fs::exists(argv[i])) {
            files.push_back(argv[i]);
        } else {
            std::fprintf(stderr, "no such input: %s\n", argv[i]);
            return 2;
        }
        for (const fs::path& file : files) {
            std::fprintf(stderr, "replaying %s\n", file.c_str());
            Run(Read(file));
            ++replayed;
        }
    }
    std::printf("%zu seeds and %zu stored inputs ran\n", inputsOnly ? 0 : seeds.size(), replayed);
    return 0;
}
