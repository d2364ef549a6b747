// One file format as the open machinery sees it: the lines it adds to File > Open, where it
// tries files in the cascade that finds out what an unsent file is, and how a file sent to it
// opens. Each format builds its descriptor in its own folder; the program registers them in
// one list (app/open/program_formats.cpp), and File > Open and the cascade are built from
// what is registered, so nothing below the shell names a format.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/open/open_result.h"

namespace tarvex {

using PathOpener = std::function<OpenResult(const std::string& path)>;

// One line of File > Open's list.
struct OpenFilterLine {
    std::string key;     // stable name of the line, for the code that refers to it
    int storedType = 0;  // the number the settings file keeps under [File] Type for it
    int listPlace = 0;   // File > Open lists the lines by this, smallest first
    std::string description;
    std::string patterns;  // ";"-separated, as the user sees them
    // Sets the open flags that send the files chosen under this line to their opener; empty,
    // the chosen files go through the cascade (unless `direct`).
    std::function<void()> arm;
    // The files chosen under this line go straight to the open of the line's format; one
    // it declines is said not to be of the chosen kind, and the user may let the cascade
    // find what it is.
    bool direct = false;
};

// One place of the format in the cascade.
struct CascadeStep {
    int place = 0;  // smaller tries first
    std::string name;
    // NotMine lets the cascade go on; any other answer ends it. Empty: the format's open.
    PathOpener open;
    // The [File] Type that File > Open offers next once this step claimed a file; empty or
    // 0 leaves the stored choice as it is.
    std::function<int()> storedTypeOnClaim;
};

struct FileFormat {
    std::string key;  // stable: tests and the code that sends a file to a format use it
    std::string name;
    std::vector<OpenFilterLine> filters;
    std::vector<CascadeStep> cascade;
    // Opens a file sent to this format: claims it, or declines with NotMine.
    PathOpener open;
    // Asked before a file chosen for this format is opened: 0 when the user declined it.
    std::function<int(const std::string& path)> confirm;
    // What the format sets up besides its opener: the loader's importer, the services its
    // loads call. The program runs it once as it registers the format.
    std::function<void()> install;
};

}  // namespace tarvex
