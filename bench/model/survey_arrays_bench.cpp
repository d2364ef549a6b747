// Loading a big survey into the record containers and taking the first undo copies:
// 1,000,000 readings x 3 channels, 100,000 positions and 2,000 lines, appended one record at
// a time as an importer does, then copied once each. The reference is what a std::vector
// with amortised growth and a memcpy copy cost for the same bytes.
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "model/containers/array_memory.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/records/line.h"

namespace tarvex {
namespace {

constexpr int kReadings = 1'000'000;
constexpr int kPositions = 100'000;
constexpr int kLines = 2'000;

struct Survey {
    explicit Survey(bool fileMode) {
        // A refused first allocation puts each container in its temporary file from the
        // start, as on a machine whose memory has run out.
        if (fileMode) FailNextArrayAllocations(1);
        pool = std::make_unique<TSensorArray>();
        if (fileMode) FailNextArrayAllocations(1);
        readings = std::make_unique<TReadingArray>();
        if (fileMode) FailNextArrayAllocations(1);
        positions = std::make_unique<TPositionArray>();
        if (fileMode) FailNextArrayAllocations(1);
        lines = std::make_unique<TArray<TLine>>();
    }
    void Load() {
        for (int r = 0; r < kReadings; ++r) {
            const double values[3] = {48000.0 + r, 48010.0 + r, 10.0};
            readings->Add(TReading(pool.get(), 0, 3, values, r * 1.0, -1));
        }
        for (int p = 0; p < kPositions; ++p) {
            positions->Add(TPosition(0, 0, p * 100.0, (p / 50) * 500.0, p / 50, p % 50, p * 10.0,
                                     p * 10, 10, 1, 1.0f, 0.0f, 0.0));
        }
        for (int l = 0; l < kLines; ++l) {
            TLine line;
            line.SetFirst(l * 50);
            line.SetLast(l * 50 + 49);
            lines->Add(line);
        }
    }
    std::unique_ptr<TSensorArray> pool;
    std::unique_ptr<TReadingArray> readings;
    std::unique_ptr<TPositionArray> positions;
    std::unique_ptr<TArray<TLine>> lines;
};

void TakeUndoCopies(Survey& survey) {
    TReadingArray readingsUndo;
    TSensorArray poolUndo;
    TPositionArray positionsUndo;
    TArray<TLine> linesUndo;
    survey.readings->CopyTo(readingsUndo);
    survey.pool->CopyTo(poolUndo);
    survey.positions->CopyTo(positionsUndo);
    survey.lines->CopyTo(linesUndo);
    benchmark::DoNotOptimize(readingsUndo.GetLastIndex());
}

void BM_OpenSurveyInMemory(benchmark::State& state) {
    for (auto _ : state) {
        Survey survey(false);
        survey.Load();
        TakeUndoCopies(survey);
    }
}
BENCHMARK(BM_OpenSurveyInMemory)->Unit(benchmark::kMillisecond);

void BM_OpenSurveyReferenceVector(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<TSensor> pool;
        std::vector<TReading> readings;
        std::vector<TPosition> positions;
        std::vector<TLine> lines;
        for (int r = 0; r < kReadings; ++r) {
            TReading reading;
            reading.m_nFirstValue = static_cast<int32_t>(pool.size());
            reading.m_nValueCount = 3;
            reading.m_dTime = r;
            pool.emplace_back(0, 48000.0 + r);
            pool.emplace_back(0, 48010.0 + r);
            pool.emplace_back(0, 10.0);
            readings.push_back(reading);
        }
        for (int p = 0; p < kPositions; ++p) {
            positions.emplace_back(0, 0, p * 100.0, (p / 50) * 500.0, p / 50, p % 50, p * 10.0,
                                   p * 10, 10, 1, 1.0f, 0.0f, 0.0);
        }
        lines.resize(kLines);
        std::vector<TSensor> poolCopy(pool.size());
        std::memcpy(poolCopy.data(), pool.data(), pool.size() * sizeof(TSensor));
        std::vector<TReading> readingsCopy(readings.size());
        std::memcpy(readingsCopy.data(), readings.data(), readings.size() * sizeof(TReading));
        std::vector<TPosition> positionsCopy(positions.size());
        std::memcpy(positionsCopy.data(), positions.data(), positions.size() * sizeof(TPosition));
        benchmark::DoNotOptimize(readingsCopy.data());
    }
}
BENCHMARK(BM_OpenSurveyReferenceVector)->Unit(benchmark::kMillisecond);

// The same survey once memory has run out: every record goes through the temporary file.
// Measured: one GetAt pass over all readings and one undo snapshot (readings and pool).
void BM_FileModeReadPassAndSnapshot(benchmark::State& state) {
    Survey survey(true);
    survey.Load();
    for (auto _ : state) {
        double sum = 0;
        for (int r = 0; r <= survey.readings->GetLastIndex(); ++r) {
            sum += survey.readings->GetAt(r).GetTime();
        }
        benchmark::DoNotOptimize(sum);
        TReadingArray readingsUndo;
        TSensorArray poolUndo;
        survey.readings->CopyTo(readingsUndo);
        survey.pool->CopyTo(poolUndo);
    }
}
BENCHMARK(BM_FileModeReadPassAndSnapshot)->Unit(benchmark::kMillisecond);

void BM_FileModeLoad(benchmark::State& state) {
    for (auto _ : state) {
        Survey survey(true);
        survey.Load();
        benchmark::DoNotOptimize(survey.readings->GetLastIndex());
    }
}
BENCHMARK(BM_FileModeLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tarvex
