// What ties the documents of one run together and outlives every open: the one GPS document
// (a track that other files' positions and line logs join), the running numbers of the
// generated channel names, and what the user chose for the next opens. Never stored.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvex {

class SurveyDoc;

// Number of logger file kinds, and so of generated-name counters.
constexpr int kLoggerFileKinds = 24;

struct RunSession {
    // The GPS document of the run: other files' positions and line logs join it.
    bool gpsDocumentOpen = false;
    bool quendaLinesLoaded = false;  // the GPS document has its line log
    SurveyDoc* gpsDocument = nullptr;
    // The running numbers of the generated channel names, one per logger file kind.
    std::array<int, kLoggerFileKinds> kindNameCounters{};
    // The serial channels and names chosen last in the prefixed-data dialog: it offers them
    // again.
    std::vector<std::uint16_t> prefixedChannels;
    std::vector<std::string> prefixedChannelNames;
    // The positions of a projected KVR database use a time lag: set by its load, switched by
    // the map's GPS offset commands, taken by the positions of the next map view.
    int gpsOffsetMode = 0;
    // NMEA checksum errors counted by the GPS parsers since the last time they were said.
    int nmeaChecksumErrors = 0;
};

// The one session of the process.
RunSession& ThisRun();
// Back to the start values (tests).
void ResetThisRun();

}  // namespace tarvex
