// Loading a Quenda NT GPS log of 10^4 to 10^6 fixes (a day at 10 Hz is close to 860 000):
// a day's log should load in a few seconds.
#include <cstdio>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "instruments/quenda/quenda_file_kinds.h"
#include "instruments/quenda/quenda_log_reader.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/survey_doc.h"
#include "platform/progress.h"
#include "platform/refused_lines.h"
#include "settings/positioning_settings.h"

namespace {

using namespace tarvex;

// Builds the log in memory at ten fixes a second, each time coming from the index alone: fix 12345
// has t = 1234 and tenth 5, so it is stamped 00:20:34.50. The hour wraps at 24.
std::string GpsLog(int fixes) {
    std::string log;
    // A finished line is 88 bytes, so 100 per fix lets the string grow without reallocating.
    log.reserve(static_cast<std::size_t>(fixes) * 100);
    for (int i = 0; i < fixes; ++i) {
        const int t = i / 10;
        char body[96], line[160];
        std::snprintf(body, sizeof body,
                      "GPGGA,%02d%02d%02d.%d0,4339.%04d,N,07922.%04d,W,1,08,1.0,100.0,M,,,,",
                      t / 3600 % 24, t / 60 % 60, t % 60, i % 10, i % 10000, (i * 7) % 10000);
        // The NMEA checksum is the XOR of the characters between $ and *, so body leaves both out.
        // It has to match, because the benchmark turns checksum checking on.
        unsigned sum = 0;
        for (const char* p = body; *p; ++p) sum ^= static_cast<unsigned char>(*p);
        std::snprintf(line, sizeof line, "$%s*%02X 03/15/05 %02d:%02d:%02d.%d0\r\n", body, sum,
                      t / 3600 % 24, t / 60 % 60, t % 60, i % 10);
        log += line;
    }
    return log;
}

void BM_LoadQuendaGpsLog(benchmark::State& state) {
    const std::string log = GpsLog(static_cast<int>(state.range(0)));
    AppPositioningSettings().m_bUseRegexForGps = 0;
    AppPositioningSettings().m_bCheckNmeaChecksum = 1;
    // Every pass loads the same text into a fresh document, so no fixes carry over; building and
    // destroying the document is timed too.
    for (auto _ : state) {
        SurveyDoc doc;
        doc.m_pReadingArray = std::make_unique<TReadingArray>();
        doc.m_pSensorArray = std::make_unique<TSensorArray>();
        doc.m_pPositionArray = std::make_unique<TPositionArray>();
        SilentProgress progress;
        RefusedLines refused;
        RefusedLines flagged;
        CImportAirborne reader(doc, log, kQuendaGps, refused, flagged);
        benchmark::DoNotOptimize(reader.Load(progress));
        // The last index plus one is the count of positions held.
        state.counters["fixes"] = doc.m_pPositionArray->GetLastIndex() + 1;
    }
}
BENCHMARK(BM_LoadQuendaGpsLog)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
