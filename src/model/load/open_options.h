// What one open asks of the document's load: the importer to run and how the file is to be
// taken. The opener fills it (from the request it was handed) and passes it down to the load
// of the document it opens; nothing of it outlives that open.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvex {

// The serial channel a recording's data is read from, when it is known before the load (a
// re-open of a survey that had chosen one); below 0 the load asks the user.
struct SerialChannelChoice {
    int channel = -1;
    int valueCount = 0;
    std::vector<std::uint16_t> channels;
    std::vector<std::string> names;
};

struct OpenOptions {
    std::string importer;  // key of the importer the load runs; empty: none

    // Where the positions come from and how they are scaled.
    // The file is opened for its GPS track (a GPS map of a survey, an RBS log or a column file
    // of positions): positions in degrees, their mean worked out, no questions asked.
    bool gpsTrack = false;
    bool geographic = false;        // the file's positions are longitude and latitude
    bool metricPositions = false;   // positions in metres whatever else is said
    std::string gpsCorrectionFile;  // correction table of the selection's T-430 binary files

    // An instrument file opened as a channel of a logger: the openers ask nothing, and the
    // load keeps only what its window shows.
    bool loggerChannel = false;
    bool auxiliary = false;  // one part of an airborne set: no save asked, no map profiles
    bool asSurvey = true;    // the part is the survey (map) part, not the readings
    // Survey data opens in the map view; a logger opener asks for the airborne view.
    bool inMapView = true;

    // The logger file kind the opener found (also what a line log is read as).
    int loggerFileKind = 0;
    // QLX decoding of a station file, and the value count forced in the serial dialog.
    bool qlxDecode = false;
    int qlxValueCount = 0;
    SerialChannelChoice serial;
    // The survey is laid out on its grid once loaded.
    bool gridSetupAfterOpen = false;

    // What only the chosen format reads, in the format's own type (each format's folder
    // defines it and casts it back with FormatOptions).
    std::any format;
};

// The format options of type T the opener left, or nullptr.
template <typename T>
const T* FormatOptions(const OpenOptions& options) {
    return std::any_cast<T>(&options.format);
}

}  // namespace tarvex
