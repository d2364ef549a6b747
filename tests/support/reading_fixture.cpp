/*
 * Fills a reading array and its value pool from a table of channels, then reads them back by
 * channel, flag or time. Storage is chosen by refusing array allocations only while the containers
 * are constructed. Each reading is built with a raw pointer to the pool, which is declared before
 * the readings and so destroyed after them.
 */
#include "support/reading_fixture.h"

#include "model/containers/array_memory.h"

namespace tarvex::test {

std::string StorageName(Storage storage) {
    return storage == Storage::Memory ? "Memory" : "TempFile";
}

ReadingFixture::ReadingFixture(Storage storage, const std::vector<std::vector<double>>& channels,
                               std::vector<double> times) {
    // A container whose first buffer is refused starts in its temporary file.
    if (storage == Storage::TempFile) FailNextArrayAllocations(2);
    // The count of 2 covers the two containers made here; MakePositions makes one and asks for 1.
    pool = std::make_unique<TSensorArray>();
    readings = std::make_unique<TReadingArray>();
    // Refusals end before any reading is added.
    if (storage == Storage::TempFile) FailNextArrayAllocations(0);
    channelCount = static_cast<int>(channels.size());
    // Without channels the times set the count. Otherwise the first channel does, and the others
    // must be at least as long because channel[r] is unchecked.
    const int n =
        channels.empty() ? static_cast<int>(times.size()) : static_cast<int>(channels[0].size());
    for (int r = 0; r < n; ++r) {
        std::vector<double> values;
        for (const auto& channel : channels) values.push_back(channel[r]);
        // Readings beyond the given times get falling ones: three readings and no times give 30,
        // 20, 10.
        const double time = r < static_cast<int>(times.size()) ? times[r] : 10.0 * (n - r);
        readings->Add(TReading(pool.get(), 0, channelCount, values.data(), time, -1));
    }
}

std::vector<double> ReadingFixture::Channel(int c) const {
    std::vector<double> values;
    for (int r = 0; r <= readings->GetLastIndex(); ++r) values.push_back(readings->GetValue(r, c));
    return values;
}

std::vector<int> ReadingFixture::FlaggedReadings(int c) const {
    std::vector<int> flagged;
    for (int r = 0; r <= readings->GetLastIndex(); ++r)
        if (readings->GetValueFlag(r, c)) flagged.push_back(r);
    return flagged;
}

std::vector<double> ReadingFixture::Times() const {
    std::vector<double> times;
    for (int r = 0; r <= readings->GetLastIndex(); ++r) times.push_back(readings->GetTime(r));
    return times;
}

std::unique_ptr<TPositionArray> MakePositions(Storage storage, const std::vector<double>& times) {
    if (storage == Storage::TempFile) FailNextArrayAllocations(1);
    auto positions = std::make_unique<TPositionArray>();
    if (storage == Storage::TempFile) FailNextArrayAllocations(0);
    for (double t : times) {
        TPosition position;
        position.SetTime(t);
        positions->Add(position);
    }
    return positions;
}

}  // namespace tarvex::test
