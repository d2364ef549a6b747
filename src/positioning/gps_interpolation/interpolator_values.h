// What the GPS position interpolation wizard starts from and hands back: its files,
// format and coordinate-system flags, and the additional files with their channels.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

struct Settings;

struct InterpolatorWizardValues {
    std::string dataFile, gpsFile, lineFile, outputFile;
    int ignoreLineFile = 1;
    int binary = 0;
    double maxGap = 100000.0;
    int format = 0;  // -1 none, 0 "Original", 1 "Surfer", 2 "Geosoft"
    int digits = 1;
    int useOnInput = 0, inverseOnOutput = 0, chooseFromData = 1;
    int skipWithoutPosition = 1;
    // One entry per additional file in each list.
    std::vector<std::string> auxFiles, auxNumbers, auxNames, auxPrefixes, auxAngles;
    int auxDigits = 2;
    // The coordinate systems the set-up page offers and its choice.
    std::vector<std::string> projList;
    int projChoice = 0;

    static InterpolatorWizardValues FromSettings(const Settings& s);
    void StoreIn(Settings& s) const;
};

// Column indices (0-based) of a channel-numbers text "3,5": numbers split at blanks,
// commas and tabs, each minus one; numbers below 1, beyond an int or not whole are dropped.
std::vector<int> AuxColumns(const std::string& numbers);

// The message that refuses the channel dialog's texts, "" when they are fine.
std::string CheckAuxChannels(const std::string& path, const std::string& numbers,
                             const std::string& names);

}  // namespace tarvex
