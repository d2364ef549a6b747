// What the multi-channel export dialog leaves in a survey's grid for the export engine: the
// fixed columns, the documents taking part, the base stations and the column names.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

class SurveyDoc;

// A KVR field fed by this source gets the reading's number in time order (1 = the oldest).
constexpr int kKvrReadingIndexSource = -2;

// Column names are kept as the header writes them: at most 15 characters.
constexpr std::size_t kColumnNameLength = 15;

struct TChannelExportSettings {
    int m_bSeparateFiles = 0;
    int m_bExportX = 1;
    int m_bExportY = 1;
    int m_bExportHeight = 0;
    int m_bExportLine = 0;
    int m_bExportStation = 0;
    int m_bExportTime = 0;
    int m_bExportDate = 0;
    // Plinto profile list: the value written after the column count, and the samples read.
    int m_nProfileValue = 1;
    int m_nProfileReadEvery = 1;
    // Documents of a time-merged set that take part, and the base stations for diurnal
    // channels. They are set right before an export from the open documents.
    std::vector<SurveyDoc*> m_aTakingPart;
    std::vector<SurveyDoc*> m_aBaseDocs;
    std::vector<std::string> m_aNames;

    // Appends a column name, cut to kColumnNameLength characters.
    void AddName(const std::string& name) { m_aNames.push_back(name.substr(0, kColumnNameLength)); }
};

}  // namespace tarvex
