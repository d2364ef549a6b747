#include "export/station_save/station_file_losses.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"

namespace tarvex {
namespace {

// Values are written to a thousandth of the unit they are held in thousandths of: a third
// channel within half of that of the difference comes back from the file as it is.
constexpr double kWrittenHalfStep = 0.5;

bool IsTheDifference(const TReading& reading) {
    const bool flagged = reading.GetValueFlag(0) || reading.GetValueFlag(1);
    if (static_cast<bool>(reading.GetValueFlag(2)) != flagged) return false;
    return flagged || std::abs(reading.GetValue(2) - (reading.GetValue(1) - reading.GetValue(0))) <=
                          kWrittenHalfStep;
}

std::string ChannelName(const SurveyDoc& doc, int c) {
    const std::string name(doc.m_aChannelNames[c]);
    return name.empty() ? "channel " + std::to_string(c + 1) : name;
}

// Per reading, the number of the mark that owns it (the readings its mark line closes), or
// nothing for a reading no mark owns.
std::vector<std::optional<int>> OwningMarkNumbers(const TPositionArray& positions,
                                                  int readingCount) {
    std::vector<std::optional<int>> marks(static_cast<std::size_t>(readingCount));
    for (int p = 0; p <= positions.GetLastIndex(); ++p) {
        const TPosition position = positions.GetAt(p);
        const int last = std::min(position.GetReadingIndex(), readingCount - 1);
        for (int r = std::max(0, last - position.GetReadingCount() + 1); r <= last; ++r)
            marks[static_cast<std::size_t>(r)] = position.GetMark();
    }
    return marks;
}

// A channel that holds, on every reading, the number of the mark owning it (the station
// column of a "Line #" file) is kept in the file as those marks' numbers.
bool KeptAsMarkNumbers(const TReadingArray& readings, int c,
                       const std::vector<std::optional<int>>& marks) {
    for (int r = 0; r <= readings.GetLastIndex(); ++r) {
        const TReading reading = readings.GetAt(r);
        if (reading.GetValueCount() <= c) continue;  // nothing of the channel to keep
        const std::optional<int>& mark = marks[static_cast<std::size_t>(r)];
        if (!mark || reading.GetValue(c) != static_cast<double>(*mark)) return false;
    }
    return true;
}

bool HasPositions(const TPositionArray& positions) {
    for (int p = 0; p <= positions.GetLastIndex(); ++p)
        if (!positions.IsDeleted(p)) return true;
    return false;
}

}  // namespace

StationFileLosses StationFileLossesOf(const SurveyDoc& doc) {
    StationFileLosses losses;
    const TReadingArray* readings = doc.m_pReadingArray.get();
    if (!readings || readings->GetLastIndex() < 0) return losses;
    // Receiver readings keep every receiver's value.
    if (doc.m_nQlxChannels < 2) {
        const int count = std::min(doc.m_nChannelCount, kMaxChannels);
        std::vector<char> lost(static_cast<std::size_t>(std::max(count, 0)), 0);
        for (int r = 0; r <= readings->GetLastIndex(); ++r) {
            const TReading reading = readings->GetAt(r);
            const int held = std::min(count, reading.GetValueCount());
            for (int c = 2; c < held; ++c)
                if (!lost[c] && (c > 2 || !IsTheDifference(reading))) lost[c] = 1;
        }
        std::vector<std::optional<int>> marks;
        if (doc.m_pPositionArray)
            marks = OwningMarkNumbers(*doc.m_pPositionArray, readings->GetLastIndex() + 1);
        for (int c = 2; c < count; ++c)
            if (lost[c] && !(!marks.empty() && KeptAsMarkNumbers(*readings, c, marks)))
                losses.channels.push_back(ChannelName(doc, c));
    }
    losses.mapExport = doc.m_pPositionArray && HasPositions(*doc.m_pPositionArray);
    losses.noPositions = doc.GetDocKind() != kDocBaseStation && doc.m_pPositionArray &&
                         !HasPositions(*doc.m_pPositionArray);
    return losses;
}

std::string StationFileLossQuestion(const StationFileLosses& losses, const std::string& path) {
    std::string text = "Saving " + path + " as a station file:\n";
    if (!losses.channels.empty()) {
        std::string names;
        for (const std::string& name : losses.channels) names += (names.empty() ? "" : ", ") + name;
        text +=
            "\nA station file holds two channels and their difference. These channels would "
            "be lost: " +
            names + ".\n" +
            // Only a map window's File > Export keeps every channel: never point a document
            // without positions (no map window) to a menu its windows lack.
            (losses.mapExport
                 ? "File > Export writes every channel.\n"
                 : "File > Export of a map window writes every channel; this document has no "
                   "map window of its own.\n");
    }
    if (losses.noPositions)
        text +=
            "\nThe document holds no positions, so the file will hold readings only and will "
            "open again only as a base station. The positions of a log are in its map "
            "window.\n";
    return text + "\nSave anyway?";
}

}  // namespace tarvex
