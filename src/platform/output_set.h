// The outputs of one run (an export's files and its profile list, a wizard's output list, a
// tool's files), written together and kept or dropped together, so that no writer decides
// by itself what a cancel or an empty input does to the files the user had.
//
// Before anything is created, every output is checked by file identity (names that do not
// exist yet included) against the run's inputs, against the files of every open document
// (platform/open_document_files.h), and against the other outputs; a clash is refused with
// one message naming both files. At the end:
//   - a finished run replaces each output that got records; an output that got none leaves
//     its file as it was and the run says "nothing written" for it, never "done";
//   - a cancelled or failed run replaces no existing file. Where what was written so far is
//     worth keeping (the caller says so), it is kept beside an existing file as
//     "<stem>-cut-short<ext>", or under the output's own name when no file was there, and the
//     message names where it went.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/atomic_file.h"

namespace tarvex {

// How a run ended, as its caller tells it.
enum class RunEnd { Cancelled, Failed };
// What a cut-short run does with what it wrote.
enum class Partial { Drop, Keep };

// What the run did, for the caller's return code and message.
enum class RunOutcome {
    Done,            // every output got records and replaced its file
    NothingWritten,  // some or all outputs got no records: those files stay as they were
    Cancelled,       // no existing file was replaced
    Failed,          // no existing file was replaced (or a commit failed); errorText() says why
};

class OutputSet {
public:
    explicit OutputSet(FileAccess access = FileAccess::Shared);
    ~OutputSet();  // abandons whatever was not committed
    OutputSet(const OutputSet&) = delete;
    OutputSet& operator=(const OutputSet&) = delete;
    OutputSet(OutputSet&&) = default;
    OutputSet& operator=(OutputSet&&) = delete;

    // A file the run reads. Empty names are ignored.
    void AddInput(const std::filesystem::path& input);
    // The run is the Save of `document` (as the open documents' list knows it), which may
    // replace its own file.
    void SavesDocument(const void* document) { m_savesDocument = document; }
    // An output, by its index in the order added.
    std::size_t AddOutput(const std::filesystem::path& target);

    // Why `target` may not be an output of this run ("" when it may): it is an input, an
    // open document's file or an output already added. For dialogs that propose or take a
    // name before the run starts.
    std::string Clash(const std::filesystem::path& target) const;

    // Why the outputs may not be written as named: the first clash, one message naming both
    // files ("" when there is none).
    std::string CheckNames() const;
    // Checks every output (CheckNames), then creates their temporary files. False, with
    // errorText() and nothing created, when a name clashes or an output cannot be written
    // (write-protected, a folder, no room).
    bool Open();

    std::size_t size() const { return m_outputs.size(); }
    const std::filesystem::path& target(std::size_t i) const;
    // The stream of output i, for writers that format into it; records written that way
    // are counted with CountRecord.
    std::FILE* stream(std::size_t i) const;
    // Writes text that is no record (a header): false with errorText() on failure.
    bool Write(std::size_t i, const std::string& text);
    // Writes one record and counts it: false with errorText() on failure.
    bool WriteRecord(std::size_t i, const std::string& text);
    void CountRecord(std::size_t i, std::size_t count = 1);
    std::size_t records(std::size_t i) const;
    // The input of output i failed (and was told): its file stays as it was, whatever the
    // rest of the run does.
    void Drop(std::size_t i);

    // The run finished: commits every output that got records.
    RunOutcome Finish();
    // The run was cancelled or failed: no existing file is replaced; with Partial::Keep the
    // outputs that got records are kept (see the head of this file). `reason` (a failure's
    // cause) leads the message.
    RunOutcome Stop(RunEnd how, Partial partial, const std::string& reason = {});

    // After Open, Finish or Stop: what the user is told (empty after a run that is Done).
    const std::string& errorText() const { return m_text; }
    // Where Stop kept what was written beside existing files.
    const std::vector<std::filesystem::path>& kept() const { return m_kept; }

private:
    struct Output {
        std::filesystem::path target;
        std::unique_ptr<AtomicFile> file;
        std::size_t records = 0;
        bool dropped = false;
    };
    void AbandonAll();

    FileAccess m_access;
    std::vector<std::filesystem::path> m_inputs;
    const void* m_savesDocument = nullptr;
    std::vector<Output> m_outputs;
    std::vector<std::filesystem::path> m_kept;
    std::string m_text;
};

// Why outputs of these names may not be written from these inputs, one message naming both
// files ("" when they may; empty names are passed over): the check a dialog makes where the
// names are typed, so that a name the run would refuse is refused there, the typing kept.
std::string OutputNamesClash(const std::vector<std::filesystem::path>& inputs,
                             const std::vector<std::filesystem::path>& outputs);

// "<name>-cut-short<extension>" beside `path`, numbered ("-cut-short-2", ...) past names
// that exist: where a run cut short (a download that lost its line, a cancelled export)
// keeps what it wrote while the file the user had stays as it was.
std::string CutShortName(const std::string& path);

// What was written to `file` so far, kept whole under `name` through a save of its own (with
// KeepWhenNotMoved when `keepWhenNotMoved`); the temporary file of `file` then goes. False
// with `error` when it could not be kept, and `file` is left as it was.
bool KeepWrittenCopy(AtomicFile& file, const std::filesystem::path& name, FileAccess access,
                     bool keepWhenNotMoved, std::string& error);

}  // namespace tarvex
