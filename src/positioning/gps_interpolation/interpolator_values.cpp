/*
 * Carries the interpolation wizard's values between the settings and the dialog, and turns the
 * channel texts typed there into column numbers. FromSettings builds the wizard's starting state,
 * evening out the parallel lists of additional files and completing the file names; StoreIn writes
 * the wizard's values back. CheckAuxChannels gives the message that refuses a channel entry, and
 * AuxColumns splits a numbers text into 0-based columns. Neither of these two depends on the
 * settings.
 */
#include "positioning/gps_interpolation/interpolator_values.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <sstream>

#include "model/files/save_proposal.h"
#include "platform/dialog_number_text.h"
#include "platform/open_document_files.h"
#include "settings/settings.h"

namespace tarvex {

InterpolatorWizardValues InterpolatorWizardValues::FromSettings(const Settings& s) {
    InterpolatorWizardValues v;
    v.dataFile = s.positioning.m_strInterpDataFile;
    v.gpsFile = s.positioning.m_strInterpGpsFile;
    v.lineFile = s.positioning.m_strInterpLineFile;
    v.outputFile = s.positioning.m_strInterpOutputFile;
    // The settings say whether the line file is read, the wizard whether it is ignored, so the
    // flag is turned round here and turned back in StoreIn.
    v.ignoreLineFile = s.positioning.m_bInterpReadLineFile ? 0 : 1;
    v.binary = s.positioning.m_bInterpBinaryData;
    v.maxGap = s.positioning.m_dInterpMaxTimeToFlag;
    v.format = s.positioning.m_nInterpFormat;
    v.digits = s.positioning.m_nInterpDecimals;
    v.useOnInput = s.positioning.m_bInterpUtmOnInput;
    v.inverseOnOutput = s.positioning.m_bInterpInverseUtmOnOutput;
    v.chooseFromData = s.positioning.m_bInterpCentralFromData;
    v.skipWithoutPosition = s.positioning.m_bInterpSkipNoPosition;
    v.auxFiles = s.positioning.m_aInterpAuxFiles;
    v.auxNumbers = s.positioning.m_aInterpAuxChannelNums;
    v.auxNames = s.positioning.m_aInterpAuxChannelNames;
    v.auxPrefixes = s.positioning.m_aInterpAuxFilePrefixes;
    v.auxAngles = s.positioning.m_aInterpAuxChannelAngles;
    // The lists go in step; a short one is filled up.
    for (auto* list : {&v.auxNumbers, &v.auxNames, &v.auxPrefixes}) list->resize(v.auxFiles.size());
    // An angle that is filled in reads "0", where the other lists get empty texts. Each resize
    // also cuts a list longer than auxFiles, so one index is valid in all five lists.
    v.auxAngles.resize(v.auxFiles.size(), "0");
    v.auxDigits = s.positioning.m_nInterpAuxFormat;
    v.projList = s.positioning.m_aProjections;
    v.projChoice = s.positioning.m_nLastProjection;
    // The first defaults ("data.dat", "interpolated.dat") name no folder: shown with one, so
    // that nothing lands wherever the program was started.
    PlaceToolFiles(v.dataFile, {&v.gpsFile, &v.lineFile, &v.outputFile});
    // Runs after PlaceToolFiles, so the proposal starts from the name that step leaves.
    v.outputFile = ProposedOutputName(v.outputFile);  // never an open survey's file
    return v;
}

// The lists are stored at whatever length they have; it is FromSettings that evens them out at the
// next start.
void InterpolatorWizardValues::StoreIn(Settings& s) const {
    s.positioning.m_strInterpDataFile = dataFile;
    s.positioning.m_strInterpGpsFile = gpsFile;
    s.positioning.m_strInterpLineFile = lineFile;
    s.positioning.m_strInterpOutputFile = outputFile;
    s.positioning.m_bInterpReadLineFile = ignoreLineFile ? 0 : 1;
    s.positioning.m_bInterpBinaryData = binary;
    s.positioning.m_dInterpMaxTimeToFlag = maxGap;
    s.positioning.m_nInterpFormat = format;
    s.positioning.m_nInterpDecimals = digits;
    s.positioning.m_bInterpUtmOnInput = useOnInput;
    s.positioning.m_bInterpInverseUtmOnOutput = inverseOnOutput;
    s.positioning.m_bInterpCentralFromData = chooseFromData;
    s.positioning.m_aInterpAuxFiles = auxFiles;
    s.positioning.m_aInterpAuxChannelNums = auxNumbers;
    s.positioning.m_aInterpAuxChannelNames = auxNames;
    s.positioning.m_aInterpAuxFilePrefixes = auxPrefixes;
    s.positioning.m_aInterpAuxChannelAngles = auxAngles;
    s.positioning.m_nInterpAuxFormat = auxDigits;
    s.positioning.m_aProjections = projList;
    s.positioning.m_nLastProjection = projChoice;
}

// Order and duplicates are kept, and a text without numbers gives an empty list. "3, 5,0" gives
// {2, 4}: 3 and 5 each less one, while 0 is dropped.
std::vector<int> AuxColumns(const std::string& numbers) {
    std::string text = numbers;
    // With commas and tabs turned into blanks, the stream's own splitting does the rest, and
    // doubled separators yield no empty token.
    std::replace(text.begin(), text.end(), ',', ' ');
    std::replace(text.begin(), text.end(), '\t', ' ');
    std::istringstream tokens(text);
    std::vector<int> columns;
    for (std::string token; tokens >> token;) {
        // The numbers are typed in the wizard: read as every typed number is, and a number
        // no column can have is dropped like one below 1.
        const std::optional<double> number = ParseWholeNumber(token);
        // The range is tested before the cast, because converting a double beyond int is
        // undefined; the lower bound of 1 keeps the index from going below 0.
        if (number && *number >= 1 && *number <= INT_MAX && *number == std::floor(*number))
            columns.push_back(static_cast<int>(*number) - 1);
    }
    return columns;
}

// The first fault found is the one told, so the emptiness tests come before those that look into
// the texts.
std::string CheckAuxChannels(const std::string& path, const std::string& numbers,
                             const std::string& names) {
    if (path.empty()) return "Empty data file. Please press \"Cancel\" and try again.";
    if (names.empty()) return "Empty channel names string. Please correct.";
    if (numbers.empty()) return "Empty channel numbers string. Please correct.";
    // Stricter than AuxColumns: a blank is refused here, so "3, 5" fails although AuxColumns would
    // split it.
    if (numbers.find_first_not_of("0123456789,") != std::string::npos)
        return "Invalid channel number. Only digits and commas allowed. Please correct.";
    // Commas are counted instead of entries: "3,5" with "A,B" has one on each side and passes,
    // "3,5" with "A" has one against none and is refused.
    if (std::count(names.begin(), names.end(), ',') !=
        std::count(numbers.begin(), numbers.end(), ','))
        return "Different number of channel numbers and names. Please correct.";
    return {};
}

}  // namespace tarvex
