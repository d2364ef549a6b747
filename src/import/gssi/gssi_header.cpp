/*
 * Turns the key/value lines at the top of a profiler file into a header struct, and that struct
 * into the start corner, signed steps and line length of a grid. ScanGssiHeader cleans each line
 * and hands it to ParseLine, which stores what it recognises and ends the scan at the column line.
 * GssiLayoutOf works only on the stored grid type, bounds and spacings, so the scan has to come
 * first.
 */
#include "import/gssi/gssi_header.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <optional>

#include "import/surfer/surfer_line.h"
#include "platform/token_numbers.h"
#include "platform/utf8_mark.h"

namespace tarvex {

std::string CleanGssiLine(std::string_view raw) {
    std::string line;
    line.reserve(raw.size());
    for (char c : raw)
        if (c != '\t') line += c;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}

static std::string FirstWord(const std::string& text) {
    const auto words = SurferColumns(text, 1);
    return words.empty() ? std::string() : std::string(words[0]);
}

bool CGSSIProfilerHeader::ParseLine(const std::string& line) {
    if (line.find("Record #") != std::string::npos) return false;
    const auto comma = line.find(',');
    if (comma == std::string::npos) return true;
    std::string key = line.substr(0, comma);
    const std::string value = line.substr(comma + 1);
    // Stored before the key is put in upper case, so the list keeps the file's own spelling,
    // unknown keys included.
    m_aRows.emplace_back(key, value);
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    const std::pair<const char*, double*> numeric[] = {
        {"LINE SPACING", &m_dLineSpacing},
        {"STATION SPACING", &m_dStationSpacing},
        {"MARK SPACING", &m_dMarkSpacing},
        {"XMIN", &m_dXMin},
        {"YMIN", &m_dYMin},
        {"XMAX", &m_dXMax},
        {"YMAX", &m_dYMax},
    };
    // These keys must match whole; the ones further down may be part of a longer key. A key counts
    // even when its value is not a number, so m_nKeys tells which keys were present, not whether
    // their values were readable.
    for (const auto& [name, target] : numeric) {
        if (key == name) {
            // A spacing or bound that is not a number keeps its default.
            if (const std::optional<double> number = FileNumber(FirstWord(value)))
                *target = *number;
            ++m_nKeys;
            return true;
        }
    }
    if (key.find("PROJECT NAME") != std::string::npos) {
        m_strProjectName = value;
    } else if (key.find("DATE") != std::string::npos) {
        m_strDate = value;
    } else if (key.find("GPS STATUS") != std::string::npos) {
        const std::string word = FirstWord(value);
        m_nGpsStatus = (word == "Enabled" || word == "enabled" || word == "ENABLED") ? 1 : 0;
    } else if (key.find("COLLECTION MODE") != std::string::npos) {
        // Only the exact word "Station" selects station mode; any other value counts as
        // continuous.
        m_nCollectionMode = FirstWord(value) == "Station" ? 0 : 1;
    } else if (key.find("GRID TYPE") != std::string::npos) {
        m_strGridType = FirstWord(value);
    } else {
        return true;
    }
    ++m_nKeys;
    return true;
}

bool ScanGssiHeader(const std::string& path, CGSSIProfilerHeader& header) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    SkipUtf8Mark(in);
    header = CGSSIProfilerHeader();
    header.m_strFileName = path;
    std::string raw;
    while (std::getline(in, raw))
        // not a record: the header ends at its first line that is no entry of it
        if (!header.ParseLine(CleanGssiLine(raw))) break;
    return true;
}

GssiGridLayout GssiLayoutOf(const CGSSIProfilerHeader& h) {
    GssiGridLayout g;
    const std::string& t = h.m_strGridType;
    // A letter missing from a short grid type reads as '\0' and fails each test below: an empty
    // type gives lines along Y from XMax and YMax, in one direction.
    auto letter = [&](std::size_t i) { return i < t.size() ? t[i] : '\0'; };
    g.alongY = !(letter(0) == 'X' || letter(0) == 'x');
    g.startX = (letter(1) == 'L' || letter(1) == 'l') ? h.m_dXMin : h.m_dXMax;
    g.startY = (letter(2) == 'B' || letter(2) == 'b') ? h.m_dYMin : h.m_dYMax;
    g.bidirectional = letter(3) == 'Z' || letter(3) == 'z';
    if (!g.alongY) {
        // The sign points from the start corner into the grid. With XMin 0, XMax 10 and a start at
        // XMax, 0 >= 10 fails, so a mark spacing of 1 becomes -1 and the line length -10.
        g.stepAlong = h.m_dXMin >= g.startX ? h.m_dMarkSpacing : -h.m_dMarkSpacing;
        g.stepBetween = h.m_dYMin >= g.startY ? h.m_dLineSpacing : -h.m_dLineSpacing;
        g.lineLength = std::copysign(std::fabs(h.m_dXMin - h.m_dXMax), g.stepAlong);
    } else {
        g.stepAlong = h.m_dYMin >= g.startY ? h.m_dMarkSpacing : -h.m_dMarkSpacing;
        g.stepBetween = h.m_dXMin >= g.startX ? h.m_dLineSpacing : -h.m_dLineSpacing;
        g.lineLength = std::copysign(std::fabs(h.m_dYMin - h.m_dYMax), g.stepAlong);
    }
    return g;
}

}  // namespace tarvex
