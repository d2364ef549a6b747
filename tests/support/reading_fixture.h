// Small generated surveys for the filter tests: a value pool and a reading array built from
// a table of channels, held in memory or forced into their temporary files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"

namespace tarvex::test {

enum class Storage { Memory, TempFile };
std::string StorageName(Storage storage);

struct ReadingFixture {
    // channels[c][r]: value of reading r in channel c (all channels the same length).
    // times: one per reading (defaults to falling times 10 * (n - r)).
    ReadingFixture(Storage storage, const std::vector<std::vector<double>>& channels,
                   std::vector<double> times = {});

    std::vector<double> Channel(int c) const;
    std::vector<int> FlaggedReadings(int c) const;
    std::vector<double> Times() const;
    bool InFile() const { return !readings->IsInMemory() && !pool->IsInMemory(); }

    std::unique_ptr<TSensorArray> pool;
    std::unique_ptr<TReadingArray> readings;
    int channelCount = 0;
};

// A position array with the given times, in memory or in its temporary file.
std::unique_ptr<TPositionArray> MakePositions(Storage storage, const std::vector<double>& times);

}  // namespace tarvex::test
