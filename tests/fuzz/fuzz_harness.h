// What the fuzz targets share: the program's readers and openers registered as the desktop
// program registers them (its windows aside), a private folder for the files a target is
// fed, every question answered with its default, and File > Open's path from a chosen
// filter to the documents that open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex {
class SurveyDoc;
}

namespace tarvex::fuzz {

// One input's run: it starts with settings and open state at their start values (and the
// program's parts registered, the first time) and ends with its documents and messages gone.
class InputRun {
public:
    InputRun();
    ~InputRun();
    InputRun(const InputRun&) = delete;
    InputRun& operator=(const InputRun&) = delete;
};

// Writes the bytes into the private folder under the given name; returns the path.
std::string WriteFile(const std::string& name, std::string_view bytes);
std::string WriteFile(const std::string& name, const uint8_t* data, size_t size);
std::string ReadFile(const std::string& path);

// File > Open with the line of the given key chosen (e.g. "gssi-profiler") and the path
// picked: the documents that opened (owned by the harness until the run ends).
std::vector<SurveyDoc*> OpenAsFileOpen(std::string_view lineKey, const std::string& path);

// A file dropped on the window (or named by --open): the cascade finds what it is. The
// documents that opened, as above.
std::vector<SurveyDoc*> OpenAsDropped(const std::string& path);

// The whole of a target that opens its input as one file: a run, the bytes written under
// the name, File > Open with the line. Returns 0, as libFuzzer wants.
int OpenInput(std::string_view lineKey, const std::string& name, const uint8_t* data, size_t size);

// The same for a target whose first byte answers the reader's dialog: `answer` gets that
// byte, sets the answers up and gives the name the rest of the input is written under.
int OpenInputAnswering(std::string_view lineKey, const uint8_t* data, size_t size,
                       const std::function<std::string(uint8_t first)>& answer);

// After an input's run: the importer File > Open was to reach, and whether it ran. A line
// that sends its files to its own format expects that format's importer; a line that leaves
// them to the cascade, any importer (`expected` is "*"). The replay checks it for every seed,
// so a seed that another reader takes, or none, no longer passes unseen. Empty when the run
// opened nothing through File > Open.
struct ReaderReached {
    std::string expected;
    bool ran = false;
};
ReaderReached LastRunReader();

// Binds the program's regular-expression library (once); false when it is missing.
bool RegexLibraryLoaded();
// Loads and compiles the program's shipped GPS patterns (regexp.dat) into its pattern set
// (once); false when the library or the patterns are missing.
bool ShippedGpsPatternsLoaded();

// Splits a target's input at the first separator: the part before and the part after (empty
// when there is none). Used by targets that are fed two files.
std::pair<std::string_view, std::string_view> SplitInput(std::string_view input,
                                                         std::string_view separator);

// The start inputs of the target, made by the tests' own writers. Each target defines it;
// the replay program runs them and writes them out as the corpus of a fuzz run.
std::vector<std::string> Seeds();

}  // namespace tarvex::fuzz

// The entry point libFuzzer (or the replay program) calls with each input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
