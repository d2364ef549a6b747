// One load of a file into a document: what the open asked for, and what the importer hands
// back to the loader besides the document's arrays. The opener owns it for its open; a load
// started inside another (a line log into the GPS document) has its own.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "model/load/open_options.h"
#include "platform/refused_lines.h"

namespace tarvex {

struct ImportReport {
    // XYZ, KVR and profiler imports: the importer's channel count and names (each may be longer
    // than a name-table entry; the loader fits them in).
    int channelCount = -1;  // -1: the importer reported no channel list
    std::vector<std::string> channelNames;
    // Logger and marine logs: the file kind's short and long names.
    std::string sourceName;
    std::string sourceName2;
    // Logger logs: the GR-800 reader's 24-bit value count and long-record flag, captured before
    // the reader goes away, for the channel naming.
    int gr800Values24 = 0;
    bool gr800LongRecord = false;
    // Column files: the START/STOP line texts of a column import that uses lines.
    std::vector<std::string> lineTexts;
    // RBS logs: the log's mode (0 channels, 1 positions, other: nothing loaded).
    int rbsMode = -1;
};

struct DocumentLoad {
    DocumentLoad() = default;
    explicit DocumentLoad(OpenOptions asked) : options(std::move(asked)) {}

    // What the open asked; the importer may change it for the rest of this load.
    OpenOptions options;
    // Filled by the importer during the load.
    ImportReport report;
    // The lines of the file the reader left out. The reader only notes them: the load tells
    // the user once, when the reading ends, whether the reader shows anything or not.
    RefusedLines refused;
    // The lines kept with values the reader flagged because they are not numbers: told by the
    // load too, after what was left out.
    RefusedLines flagged;
    // The lines left out of other files the reader read for this open (a profiler's GPS
    // file), each told by the load with its own file's name after the opened file's.
    struct OtherFile {
        std::string name;
        RefusedLines refused;
    };
    std::deque<OtherFile> otherFiles;  // a deque: a tally handed out stays where it is
    // The tally of the lines left out of the other file `name`, added on its first use.
    RefusedLines& RefusedOf(const std::string& name) {
        for (OtherFile& file : otherFiles)
            if (file.name == name) return file.refused;
        return otherFiles.emplace_back(OtherFile{name, RefusedLines()}).refused;
    }
    // The load ended without a document and the user knows why: they cancelled it, or the
    // reader has said what was wrong.
    bool explained = false;
};

}  // namespace tarvex
