// What a document would lose in a station file, found before anything is written, so that a
// Save never drops data in silence.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

class SurveyDoc;

struct StationFileLosses {
    // Channels the file cannot hold: a station reading keeps two channels, and the reader
    // makes the third again as their difference.
    std::vector<std::string> channels;
    // A survey without positions: the reader refuses it as a survey, so the file opens again
    // only as a base station.
    bool noPositions = false;
    // The document has positions, so a map window whose File > Export keeps every channel.
    bool mapExport = false;

    bool Any() const { return !channels.empty() || noPositions; }
};

StationFileLosses StationFileLossesOf(const SurveyDoc& doc);

// The question asked before such a save ("Save anyway?", Yes or No), naming the file, what
// would be lost and where it is kept instead.
std::string StationFileLossQuestion(const StationFileLosses& losses, const std::string& path);

}  // namespace tarvex
