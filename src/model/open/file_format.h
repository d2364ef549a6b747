// One file format as the open machinery sees it: the lines it adds to File > Open, where it
// tries files in the cascade that finds out what an unsent file is, and how a file sent to it
// opens. Each format builds its descriptor in its own folder; the program registers them in
// one list (app/open/program_formats.cpp), and File > Open and the cascade are built from
// what is registered, so nothing below the shell names a format.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/open/open_request.h"
#include "model/open/open_result.h"
#include "platform/same_callable.h"

namespace tarvex {

class IOpenDispatchUi;

// A format's open: claims the request's file, or declines it with NotMine.
using FormatOpener = ComparableFunction<OpenResult(const OpenRequest& request)>;

// A format's open that needs the path alone.
inline FormatOpener OpensPath(OpenResult (*open)(const std::string& path)) {
    return [open](const OpenRequest& request) { return open(request.path); };
}
// A format's open that needs the path and what the load is asked (the request's options).
inline FormatOpener OpensPath(OpenResult (*openWith)(const std::string& path,
                                                     const OpenOptions& options)) {
    return
        [openWith](const OpenRequest& request) { return openWith(request.path, request.options); };
}

// What the format's question before an open came to.
enum class Confirmed {
    Go,             // open the file
    Declined,       // the user said no: nothing opens, nothing more is tried
    Cancelled,      // the user cancelled a dialog
    NothingOpened,  // refused (the user has been told why) or the user closed its dialog
    ToCascade,      // the question could not be asked of this file: the cascade tries it
};

// One line of File > Open's list.
struct OpenFilterLine {
    std::string key;     // stable name of the line, for the code that refers to it
    int storedType = 0;  // the number the settings file keeps under [File] Type for it
    int listPlace = 0;   // File > Open lists the lines by this, smallest first
    std::string description;
    std::string patterns;  // ";"-separated, as the user sees them
    // The files chosen under this line go straight to the question and open of the line's
    // format; false: the cascade finds what each is.
    bool direct = false;
    // What the user is told when the format declines a file chosen under this line; empty:
    // the file is said not to be of the chosen kind, and the user may let the cascade find
    // what it is.
    std::string declinedText = {};
    // What the user is told when the format took the file but nothing opened; empty: the
    // format has said why itself.
    std::string failedText = {};
    // The [File] Type remembered once a file chosen under the line was tried; 0: the line's.
    int recordedType = 0;
    // The first ".csv" chosen under the line is the correction table of the other files'
    // loads, never opened itself (dumps chosen with the GPS correction of their day).
    bool firstCsvIsCorrection = false;

    bool operator==(const OpenFilterLine&) const = default;
};

// One place of the format in the cascade.
struct CascadeStep {
    int place = 0;  // smaller tries first
    std::string name;
    // NotMine lets the cascade go on; any other answer ends it. Empty: the format's open.
    FormatOpener open;
    // The [File] Type that File > Open offers next once this step claimed a file; empty or
    // 0 leaves the stored choice as it is.
    ComparableFunction<int()> storedTypeOnClaim;

    bool operator==(const CascadeStep&) const = default;
};

struct FileFormat {
    std::string key;  // stable: tests and the code that sends a file to a format use it
    std::string name;
    std::vector<OpenFilterLine> filters;
    std::vector<CascadeStep> cascade;
    // Opens a file sent to this format: claims it, or declines with NotMine.
    FormatOpener open;
    // Run before a file chosen under one of the format's lines is opened: the question or
    // dialog the format needs first, or what it starts afresh. It may fill the request
    // (another path, what it set up for the open). Empty: nothing is asked.
    ComparableFunction<Confirmed(OpenRequest& request, IOpenDispatchUi& ui)> confirm;
    // The format the cascade ends in when no step claims a file: its question decides, and
    // the later files of the same File > Open selection go to it first. One format at most.
    bool lastResort = false;
    // What the format sets up besides its opener: the loader's importer, the services its
    // loads call. The program runs it once as it registers the format.
    ComparableFunction<void()> install;

    // The same unit registered again compares equal: captured state may differ, the code and
    // the data may not.
    bool operator==(const FileFormat&) const = default;
};

}  // namespace tarvex
