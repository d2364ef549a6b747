#include "positioning/gps_interpolation/interpolator_values.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <sstream>

#include "platform/dialog_number_text.h"
#include "settings/settings.h"

namespace tarvex {

InterpolatorWizardValues InterpolatorWizardValues::FromSettings(const Settings& s) {
    InterpolatorWizardValues v;
    v.dataFile = s.m_strInterpDataFile;
    v.gpsFile = s.m_strInterpGpsFile;
    v.lineFile = s.m_strInterpLineFile;
    v.outputFile = s.m_strInterpOutputFile;
    v.ignoreLineFile = s.m_bInterpReadLineFile ? 0 : 1;
    v.binary = s.m_bInterpBinaryData;
    v.maxGap = s.m_dInterpMaxTimeToFlag;
    v.format = s.m_nInterpFormat;
    v.digits = s.m_nInterpDecimals;
    v.useOnInput = s.m_bInterpUtmOnInput;
    v.inverseOnOutput = s.m_bInterpInverseUtmOnOutput;
    v.chooseFromData = s.m_bInterpCentralFromData;
    v.skipWithoutPosition = s.m_bInterpSkipNoPosition;
    v.auxFiles = s.m_aInterpAuxFiles;
    v.auxNumbers = s.m_aInterpAuxChannelNums;
    v.auxNames = s.m_aInterpAuxChannelNames;
    v.auxPrefixes = s.m_aInterpAuxFilePrefixes;
    v.auxAngles = s.m_aInterpAuxChannelAngles;
    // The lists go in step; a short one is filled up.
    for (auto* list : {&v.auxNumbers, &v.auxNames, &v.auxPrefixes}) list->resize(v.auxFiles.size());
    v.auxAngles.resize(v.auxFiles.size(), "0");
    v.auxDigits = s.m_nInterpAuxFormat;
    v.projList = s.m_aProjections;
    v.projChoice = s.m_nLastProjection;
    return v;
}

void InterpolatorWizardValues::StoreIn(Settings& s) const {
    s.m_strInterpDataFile = dataFile;
    s.m_strInterpGpsFile = gpsFile;
    s.m_strInterpLineFile = lineFile;
    s.m_strInterpOutputFile = outputFile;
    s.m_bInterpReadLineFile = ignoreLineFile ? 0 : 1;
    s.m_bInterpBinaryData = binary;
    s.m_dInterpMaxTimeToFlag = maxGap;
    s.m_nInterpFormat = format;
    s.m_nInterpDecimals = digits;
    s.m_bInterpUtmOnInput = useOnInput;
    s.m_bInterpInverseUtmOnOutput = inverseOnOutput;
    s.m_bInterpCentralFromData = chooseFromData;
    s.m_aInterpAuxFiles = auxFiles;
    s.m_aInterpAuxChannelNums = auxNumbers;
    s.m_aInterpAuxChannelNames = auxNames;
    s.m_aInterpAuxFilePrefixes = auxPrefixes;
    s.m_aInterpAuxChannelAngles = auxAngles;
    s.m_nInterpAuxFormat = auxDigits;
    s.m_aProjections = projList;
    s.m_nLastProjection = projChoice;
}

std::vector<int> AuxColumns(const std::string& numbers) {
    std::string text = numbers;
    std::replace(text.begin(), text.end(), ',', ' ');
    std::replace(text.begin(), text.end(), '\t', ' ');
    std::istringstream tokens(text);
    std::vector<int> columns;
    for (std::string token; tokens >> token;) {
        // The numbers are typed in the wizard: read as every typed number is, and a number
        // no column can have is dropped like one below 1.
        const std::optional<double> number = ParseWholeNumber(token);
        if (number && *number >= 1 && *number <= INT_MAX && *number == std::floor(*number))
            columns.push_back(static_cast<int>(*number) - 1);
    }
    return columns;
}

std::string CheckAuxChannels(const std::string& path, const std::string& numbers, const std::string& names) {
    if (path.empty()) return "Empty data file. Please press \"Cancel\" and try again.";
    if (names.empty()) return "Empty channel names string. Please correct.";
    if (numbers.empty()) return "Empty channel numbers string. Please correct.";
    if (numbers.find_first_not_of("0123456789,") != std::string::npos)
        return "Invalid channel number. Only digits and commas allowed. Please correct.";
    if (std::count(names.begin(), names.end(), ',') != std::count(numbers.begin(), numbers.end(), ','))
        return "Different number of channel numbers and names. Please correct.";
    return {};
}

}  // namespace tarvex
