// The header of a profiler data file: key/value lines up to the "Record #" column line.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvex {

struct CGSSIProfilerHeader {
    std::string m_strFileName;
    std::string m_strProjectName;
    std::string m_strDate;
    int m_nGpsStatus = 0;       // 1 when the file says GPS is enabled
    int m_nCollectionMode = 1;  // 0 station, 1 continuous
    std::string m_strGridType;
    double m_dLineSpacing = 0.0;
    double m_dStationSpacing = 0.0;
    double m_dMarkSpacing = 0.0;
    double m_dXMin = 0.0;
    double m_dYMin = 0.0;
    double m_dXMax = 0.0;
    double m_dYMax = 0.0;
    int m_nKeys = 0;  // recognised keys

    // Every key/value line as written, for the dialog's list.
    std::vector<std::pair<std::string, std::string>> m_aRows;

    // A load needs all twelve keys.
    bool IsComplete() const { return m_nKeys == 12; }
    // Takes one header line (tabs already removed); false for the column line.
    bool ParseLine(const std::string& line);
};

// Reads the header of a data file; false when the file cannot be read.
bool ScanGssiHeader(const std::string& path, CGSSIProfilerHeader& header);

// Grid layout of continuous mode from the grid type, in metres.
struct GssiGridLayout {
    double startX = 0.0, startY = 0.0;
    double stepAlong = 0.0, stepBetween = 0.0;
    double lineLength = 0.0;
    int alongY = 0;
    int bidirectional = 0;
};
GssiGridLayout GssiLayoutOf(const CGSSIProfilerHeader& header);

// Removes the tabs and the line end of a line of a profiler file.
std::string CleanGssiLine(std::string_view raw);

}  // namespace tarvex
