// One run of a tool over its input files (a time merge, a GPS interpolation, a comparison, a
// conversion): the counterpart of a file open's load. The tool only notes, per input file,
// the lines it left out and the values it kept flagged; the run tells them once, in the same
// words as a load, when it ends. A tool that folds the text into its own message takes it
// from the run; a run that ends without that (an early return, an exception, a tool that
// forgot) tells it through the message interface as it goes, so nothing left out goes untold.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/refused_lines.h"

namespace tarvex {

// What a load or a run tells of one file: the lines it left out, then those it kept with
// values flagged, one text each and none for an empty tally. Loads and runs both word a file
// through it, so the two can never word the same file differently.
std::vector<std::string> FileReports(const RefusedLines& refused, const RefusedLines& flagged,
                                     const std::string& file);

class ToolRun {
public:
    // How the run tells its text; by default a warning through the message interface.
    using Teller = std::function<void(const std::string& text)>;

    ToolRun();
    explicit ToolRun(Teller tell);
    ~ToolRun();
    ToolRun(const ToolRun&) = delete;
    ToolRun& operator=(const ToolRun&) = delete;

    // The tally of the lines of `file` the tool left out, and of the lines it kept with values
    // that are not numbers. A file of records names its unit ("record") for both of them.
    RefusedLines& Refused(const std::string& file, const std::string& unit = "line");
    RefusedLines& Flagged(const std::string& file, const std::string& unit = "line");

    // Whether anything noted is still to be told.
    bool Untold() const;
    // The run's text, one report a line, per file in the order first noted (what was left out,
    // then what was flagged); empty when nothing was noted. Taking it counts as telling: the
    // tool shows it in its own message.
    std::string TakeReport();
    // Tells what is still untold now, through the run's teller, once.
    void Tell();

private:
    struct File {
        std::string name;
        RefusedLines refused;
        RefusedLines flagged;
    };
    File& Entry(const std::string& file, const std::string& unit);
    std::vector<std::string> Reports() const;
    void Forget();

    Teller m_tell;
    // A deque: the tallies handed out stay where they are while other files join.
    std::deque<File> m_files;
};

}  // namespace tarvex
