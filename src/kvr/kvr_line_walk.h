// Walking a KVR database's line headers in file order, as the line lists of the KVR tool
// and line-edit dialogs show them. The walk follows NextHeaderIndex from header to header
// and stops after the last line (the one pointing at itself) or at a read that fails.
#pragma once

#include <string>
#include <vector>

#include "model/records/kvr_records.h"

namespace tarvex::kvr {

struct KvrLine {
    LineHeader header;
    std::string text;       // the header's 8 line-number characters, cut at a NUL
    int number = 0;         // their leading decimal integer
    std::string lagText;    // the LAG record's text as the modify list shows it
    bool hasData = false;   // the line holds at least one data record
    int firstFiducial = 0;  // Fiducial of the first and the last data record, truncated
    int lastFiducial = 0;   // (only when hasData)
};

struct KvrLineList {
    bool opened = false;     // the file could be opened for reading
    bool oldFormat = false;  // it starts with the old format's file header
    std::vector<KvrLine> lines;
};

// Every line header of the file. With fiducials, each line's first and last data record
// are read too (a line without data records has none).
KvrLineList WalkKvrLines(const std::string& path, bool withFiducials);

// The line list of the KVR tool dialogs: the lines that hold data records, with their
// first and last fiducials (a line without records offers nothing to work on). opened is
// false when the file cannot be read: the dialog then holds no valid database.
KvrLineList LoadLineList(const std::string& path);

// The line-number text of a header as the lists show it: its 8 characters up to a NUL.
std::string LineTextOf(const LineHeader& header);

// A line's number text without the blanks around it, as the line-choosing lists show it:
// the converter writes numbers right-aligned and a modified line stands left-aligned, and
// one list must not show both.
std::string ListedLineText(const KvrLine& line);

}  // namespace tarvex::kvr
