// A survey document for filter tests: real reading, pool and position arrays (in memory or
// in their temporary files), the filter flags and settings, and a one-level undo of the
// readings (and the positions, when the copy holds them) that restores values and the four
// filter flags.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/document/filter_document.h"
#include "support/reading_fixture.h"

namespace tarvex::test {

class FilterTestDocument final : public IFilterDocument {
public:
    FilterTestDocument(Storage storage, const std::vector<std::vector<double>>& channels,
                       std::vector<double> times = {});

    TReadingArray* ReadingArray() override { return survey.readings.get(); }
    TPositionArray* PositionArray() override { return positions.get(); }
    int ChannelCount() const override { return survey.channelCount; }
    bool HoldsMissingValueMarks() const override { return kvr; }
    int& Flag(FilterFlag flag) override { return flags[static_cast<int>(flag)]; }
    int& UndoAvailable() override { return undoAvailable; }
    int& MaxSpikeReadings() override { return maxSpikeReadings; }
    double& PeakThreshold() override { return peakThreshold; }
    int SaveUndo(const std::string& name, int kind) override;
    void UndoAndRefresh() override;
    void RefreshAllViews() override { ++refreshes; }
    void SetModifiedFlag() override { modified = true; }

    ReadingFixture survey;
    std::unique_ptr<TPositionArray> positions;
    int flags[5] = {0, 0, 0, 0, 0};
    int undoAvailable = 0;
    int maxSpikeReadings = 1;
    double peakThreshold = 5000000.0;
    int refreshes = 0;
    bool modified = false;
    bool kvr = false;  // a gradiometer database
    std::vector<std::string> undoNames;

private:
    std::unique_ptr<TReadingArray> m_readingUndo;
    std::unique_ptr<TSensorArray> m_poolUndo;
    std::unique_ptr<TPositionArray> m_positionUndo;  // a copy that holds the positions too
    int m_flagsUndo[4] = {0, 0, 0, 0};
};

}  // namespace tarvex::test
