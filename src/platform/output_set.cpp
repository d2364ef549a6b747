/*
 * Carries a run's outputs from name checks through temporary files to a joint ending. Inputs and
 * outputs are added first, Open checks the names and creates the temporary files, the writers fill
 * them and count records, and Finish or Stop then settles each output. The record count decides
 * that settlement: an output with no records is given up, whatever else was written to it. One
 * message text is shared by these steps and is rewritten by Open, a failed write, Finish and Stop.
 */
#include "platform/output_set.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/open_document_files.h"

namespace tarvex {
namespace {

struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// A lookup that fails counts as "not there", since the error code overload returns false instead
// of throwing.
bool Exists(const std::filesystem::path& target) {
    std::error_code ec;
    return std::filesystem::exists(target, ec);
}

void AddLine(std::string& text, const std::string& line) {
    if (!text.empty()) text += "\n";
    text += line;
}

}  // namespace

OutputSet::OutputSet(FileAccess access) : m_access(access) {}

OutputSet::~OutputSet() { AbandonAll(); }

void OutputSet::AddInput(const std::filesystem::path& input) {
    if (!input.empty()) m_inputs.push_back(input);
}

std::size_t OutputSet::AddOutput(const std::filesystem::path& target) {
    // Outputs are only ever appended, so an index handed out here stays good for the life of the
    // set.
    m_outputs.push_back(Output{target, nullptr, 0});
    return m_outputs.size() - 1;
}

// The first match decides the message: inputs come first, then open documents, then the outputs
// already added.
std::string OutputSet::Clash(const std::filesystem::path& target) const {
    for (const auto& input : m_inputs)
        if (NamesSameFile(input, target))
            return "The output file " + target.string() + " is the input file " + input.string() +
                   ".";
    if (std::string clash = OpenDocumentClash(target, m_savesDocument); !clash.empty())
        return clash;
    for (const auto& output : m_outputs)
        if (NamesSameFile(output.target, target))
            return "Two outputs of this run are one file: " + output.target.string() + " and " +
                   target.string() + ".";
    return {};
}

std::string OutputSet::CheckNames() const {
    // Each output against the inputs, the documents and the outputs before it.
    OutputSet before(m_access);
    before.m_inputs = m_inputs;
    before.m_savesDocument = m_savesDocument;
    for (const Output& output : m_outputs) {
        if (std::string clash = before.Clash(output.target); !clash.empty()) return clash;
        // Added only after its own check, as an output compared with the full set would clash with
        // itself. For outputs a, b, a the third is checked against the first two and reported as a
        // double.
        before.AddOutput(output.target);
    }
    return {};
}

// All outputs have to be added before this call: one added later has no file, so Write refuses it
// and Finish and Stop pass it over.
bool OutputSet::Open() {
    m_text = CheckNames();
    if (!m_text.empty()) return false;
    // Every name is checked before any temporary file is made.
    for (Output& output : m_outputs) {
        output.file = std::make_unique<AtomicFile>(output.target, m_access);
        output.file->SavesDocument(m_savesDocument);
        if (!output.file->Open()) {
            // If the third output cannot be opened, the temporary files of the first two are given
            // up as well, so the run starts with all its outputs or none.
            m_text = output.file->errorText();
            AbandonAll();
            return false;
        }
    }
    return true;
}

const std::filesystem::path& OutputSet::target(std::size_t i) const {
    return m_outputs.at(i).target;
}

std::FILE* OutputSet::stream(std::size_t i) const {
    const Output& output = m_outputs.at(i);
    return output.file ? output.file->stream() : nullptr;
}

bool OutputSet::Write(std::size_t i, const std::string& text) {
    Output& output = m_outputs.at(i);
    if (!output.file) return false;
    if (output.file->Write(text)) return true;
    m_text = output.file->errorText();
    return false;
}

bool OutputSet::WriteRecord(std::size_t i, const std::string& text) {
    if (!Write(i, text)) return false;
    // Counted only once the write succeeded. Write has already checked the index with at(), which
    // throws when it is out of range.
    ++m_outputs[i].records;
    return true;
}

void OutputSet::CountRecord(std::size_t i, std::size_t count) { m_outputs.at(i).records += count; }

std::size_t OutputSet::records(std::size_t i) const { return m_outputs.at(i).records; }

void OutputSet::Drop(std::size_t i) {
    Output& output = m_outputs.at(i);
    // The flag outlasts the abandoned file: Finish and Stop skip this output, so it adds neither a
    // message line nor a change to the outcome.
    output.dropped = true;
    if (output.file) output.file->Abandon();
}

RunOutcome OutputSet::Finish() {
    m_text.clear();
    RunOutcome outcome = RunOutcome::Done;
    for (Output& output : m_outputs) {
        if (!output.file || output.dropped) continue;
        if (output.records == 0) {
            // An input that gave nothing never empties the file the user had.
            AddLine(m_text, "Nothing was written to " + output.target.string() +
                                (Exists(output.target) ? "; it is unchanged." : "."));
            output.file->Abandon();
            // Only Done is lowered to NothingWritten, so an empty output after a failed commit
            // does not hide the failure. One empty output among several good ones still gives
            // NothingWritten.
            if (outcome == RunOutcome::Done) outcome = RunOutcome::NothingWritten;
            continue;
        }
        // A failed commit does not end the loop; the outputs after it are still committed, and
        // each failure adds its own line.
        if (!output.file->Commit()) {
            AddLine(m_text, output.file->errorText());
            outcome = RunOutcome::Failed;
        }
    }
    return outcome;
}

RunOutcome OutputSet::Stop(RunEnd how, Partial partial, const std::string& reason) {
    m_text = reason.empty() ? std::string(how == RunEnd::Cancelled ? "The run was cancelled."
                                                                   : "The run failed.")
                            : reason;
    m_kept.clear();
    RunOutcome outcome = how == RunEnd::Cancelled ? RunOutcome::Cancelled : RunOutcome::Failed;
    for (Output& output : m_outputs) {
        if (!output.file || output.dropped) continue;
        // Asked before anything is committed, because a commit creates the target and the answer
        // would then be yes.
        const bool existed = Exists(output.target);
        if (partial == Partial::Drop || output.records == 0) {
            output.file->Abandon();
            if (existed) AddLine(m_text, output.target.string() + " is unchanged.");
            continue;
        }
        if (!existed) {
            // Where no file was, what was written so far goes under the output's own name.
            if (output.file->Commit())
                AddLine(m_text,
                        output.target.string() + " holds what was written before the run stopped.");
            else
                AddLine(m_text, output.file->errorText());
            continue;
        }
        const std::filesystem::path beside = CutShortName(output.target.string());
        std::string error;
        if (KeepWrittenCopy(*output.file, beside, m_access, false, error)) {
            m_kept.push_back(beside);
            AddLine(m_text, output.target.string() + " is unchanged; what was written is kept in " +
                                beside.string());
        } else {
            // A failed copy leaves the temporary file in place, so it has to be given up here.
            output.file->Abandon();
            AddLine(m_text, output.target.string() + " is unchanged. " + error);
        }
    }
    // The outcome tells how the run ended, not whether the partial text could be kept; that is
    // only in the message and in kept().
    return outcome;
}

std::string CutShortName(const std::string& path) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        // For report.txt this tries report-cut-short.txt, then report-cut-short-2.txt. The status
        // is that of the link itself, so a symbolic link whose file is missing also counts as
        // taken.
        const std::filesystem::path name = NumberedSibling(path, "-cut-short", n);
        // A name an open document holds is its file, even where none stands on disk now.
        if (!std::filesystem::exists(std::filesystem::symlink_status(name, ec)) &&
            OpenDocumentFileAt(name).empty())
            return name.string();
    }
}

bool KeepWrittenCopy(AtomicFile& file, const std::filesystem::path& name, FileAccess access,
                     bool keepWhenNotMoved, std::string& error) {
    // The temporary file is read back below through a second handle, which would miss bytes still
    // held in this stream's buffer.
    if (std::fflush(file.stream()) != 0) {
        error = "Cannot keep what was written to " + file.target().string() + ": " +
                std::strerror(errno);
        return false;
    }
    AtomicFile copy(name, access);
    if (keepWhenNotMoved) copy.KeepWhenNotMoved();
    if (!copy.Open()) {
        error = copy.errorText();
        return false;
    }
    const std::unique_ptr<std::FILE, CloseFile> in(std::fopen(file.tempPath().c_str(), "rb"));
    if (!in) {
        error = "Cannot read " + file.tempPath().string() + ": " + std::strerror(errno);
        return false;
    }
    std::vector<char> block(65536);
    for (std::size_t n; (n = std::fread(block.data(), 1, block.size(), in.get())) > 0;)
        if (!copy.WriteBytes(block.data(), n)) break;
    // The read error is tested first, so a copy cut off by one is never committed.
    if (std::ferror(in.get()) || !copy.Commit()) {
        error =
            copy.errorText().empty() ? "Cannot read " + file.tempPath().string() : copy.errorText();
        return false;
    }
    // Given up only after the copy is committed; until then a failure leaves the caller's file as
    // the one holder of the text.
    file.Abandon();
    return true;
}

void OutputSet::AbandonAll() {
    // The destructor comes here after Finish too, so Abandon has to be harmless on a file already
    // committed.
    for (Output& output : m_outputs)
        if (output.file) output.file->Abandon();
}

std::string OutputNamesClash(const std::vector<std::filesystem::path>& inputs,
                             const std::vector<std::filesystem::path>& outputs) {
    // This set is never opened: it serves only to run the same name check as a real run, and
    // creates no file.
    OutputSet run;
    for (const auto& input : inputs) run.AddInput(input);
    for (const auto& output : outputs)
        if (!output.empty()) run.AddOutput(output);
    return run.CheckNames();
}

}  // namespace tarvex
