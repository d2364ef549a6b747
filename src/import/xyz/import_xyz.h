// Comma-delimited survey files whose column header starts "Line #": one reading per data
// line, every data column a channel, positions laid out by line and station number.
#pragma once

#include <string>
#include <vector>

#include "platform/refused_lines.h"

namespace tarvex {

class SurveyDoc;
class IProgress;

// Which layout a "Line #" file has: 1 numbered (line and station in the first two fields),
// 2 flagged (lines and stations counted by 'L' and 'U' in the Mark column), -1 not such a
// file (or unreadable).
int CheckXyzHeader(const std::string& path);

class CImportXYZ {
public:
    // The lines it leaves out (cut, a line, station or time that cannot be read, or a line
    // number alone between rows of another line) go into `refused`, those it keeps with
    // values flagged because they are not numbers into `flagged`: the load's tallies.
    CImportXYZ(SurveyDoc& doc, std::string path, int layout, RefusedLines& refused,
               RefusedLines& flagged);
    virtual ~CImportXYZ() = default;

    // 1 when loaded; 0 for a layout other than 1 or 2, an unreadable file or Cancel.
    int Load(IProgress& progress);

    // The channels: the data columns in file order, then "Station".
    const std::vector<std::string>& ChannelNames() const { return m_astrChannels; }

private:
    SurveyDoc& m_doc;
    std::string m_strPath;
    int m_nLayout;
    std::vector<std::string> m_astrChannels;
    RefusedLines& m_refused;
    RefusedLines& m_flagged;
};

// Registers the "Line #" importer; the layout comes from the opener.
// What the XYZ opener found for its importer: the header layout of the file (CheckXyzHeader).
struct XyzOpenOptions {
    int layout = 0;
};

void RegisterXyzImporter();

}  // namespace tarvex
