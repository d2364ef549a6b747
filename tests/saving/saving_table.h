// The saving table: every command that writes a file for the user, one row each, which
// saving_rules_test.cpp runs over the ways a run goes wrong. Rows live beside the other
// rows of their area (rows_<area>.cpp) and name their writer's source file: a source check
// fails while a file of src/ that commits through a saving object has no row.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace tarvex::saving {

// What the user had in a file an output is about to replace.
inline const std::string kPrecious = "what the user had\r\n";

struct Outcome {
    bool succeeded = false;
    std::string message;  // what the user was told (empty: nothing)
    // How often the run asked whether the user cancelled (0: the row does not count them).
    long polls = 0;
};

// The poll at which a row's run is cancelled: the row's own choice (`usual`, once the work
// has begun) unless a rule asks for another one, such as the run's last.
long CancelPoll(long usual);
// While it lives, every cancelled run is cancelled at poll `at`.
class CancelAtPoll {
public:
    explicit CancelAtPoll(long at);
    ~CancelAtPoll();
    CancelAtPoll(const CancelAtPoll&) = delete;
    CancelAtPoll& operator=(const CancelAtPoll&) = delete;
};

struct Writer {
    const char* name = "";
    // The writer's source file, as "src/...".
    const char* source = "";
    // The run's inputs, made in the folder; the first is the one a missing-input run loses.
    std::function<std::vector<std::filesystem::path>(const test::TempDir&)> makeInputs{};
    // One run writing `output`; with `cancel` the user cancels once the work has begun, at
    // the poll CancelPoll gives; the outcome says how many polls the run made.
    std::function<Outcome(const std::vector<std::filesystem::path>& inputs,
                          const std::filesystem::path& output, bool cancel)>
        run{};
    // Inputs that are whole but give the run nothing to write (a header and no records);
    // null where no input can be empty.
    std::function<std::vector<std::filesystem::path>(const test::TempDir&)> makeEmptyInputs{};
    // Inputs of which the first cannot be read as what it should be (cut short, corrupt);
    // null where the writer reads no input.
    std::function<std::vector<std::filesystem::path>(const test::TempDir&)> makeFailingInputs{};
    // A run given two outputs (for writers with several: a list and its data, two inputs'
    // outputs); null for writers of one file.
    std::function<Outcome(const std::vector<std::filesystem::path>& inputs,
                          const std::filesystem::path& first, const std::filesystem::path& second)>
        runTwoOutputs{};
    bool cancels = true;
    // true: the writer rewrites its first input in place (an edit of a database), `output`
    // is not used, and that input is the file the user had, which a run that goes wrong
    // leaves byte for byte.
    bool rewritesFirstInput = false;
    // true: a cancel keeps what was written so far beside the existing output, as
    // "existing-cut-short.out", and names it (downloads, exports whose cancel keeps rows); a
    // full disk may keep what fitted there too
    bool cancelKeepsCutShort = false;
    bool readsInputs = true;  // false: the inputs are only named in what is written
    // false: another program writes the output, and a full disk is that program's failure
    // (as any failing KVR tool in the KVR tool commands' tests)
    bool fullDisk = true;
    // false: the cancel comes at what the line or the outside program has done (a download's
    // data, a tool's start), whose polls follow the clock and cannot be counted ahead
    bool countsPolls = true;
};

// What `work` writes to stderr, for writers that tell their failure there. Through a pipe:
// a capture through a file would itself hit a full disk.
std::string StderrOf(const std::function<void()>& work);

// Every row, in the order the rows files were started.
const std::vector<Writer>& Table();

// Adds rows to the table when the test program starts: `const Rows kAreaRows{{...}, ...};`.
struct Rows {
    Rows(std::initializer_list<Writer> rows);
};

}  // namespace tarvex::saving
