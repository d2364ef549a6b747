// A full redraw of the plan map as the window does it: a survey document of 10^5 to 10^7
// positions (20 lines, 4 readings each, one at 10^7 to spare the machine's memory, 50
// numbered flags) fitted into a 1200 x 900 window, the picture dropped, then one paint onto
// the window: scene, picture buffer and the copy to the screen. Beside the time, what the
// window and its redraws added to the process's memory at their peak (what the view keeps
// from one redraw to the next included), against the positions' own bytes.
// Beside it, the first paint of a map window newly opened on such a document: nothing kept
// from an earlier pass, so the scene's storage and the kept points are made from nothing,
// as after File > Open.
// Needs a display (run under xvfb-run).
#include <memory>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>

#include "../../process_memory.h"
#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "model/ui/survey_document.h"
#include "views/map/ui/map_view.h"

namespace tarvex {
namespace {

constexpr int kViewLines = 20;

// compact: the positions held as a KVR database holds them (float32 coordinates, one
// reading each, no source flags), at 10^7 only.
void FillDocument(CTarvex96Doc& doc, int positions, bool compact = false) {
    const int kReadings = positions > 1000000 ? 1 : 4;
    const int marks = positions / kViewLines;
    doc.m_pPositionArray = std::make_unique<TPositionArray>();
    if (compact) {
        CompactPositionForm form{100.0, TPosition{}};
        form.shared.SetReadingCount(kReadings);
        doc.m_pPositionArray->UseCompactForm(form);
    }
    doc.m_pLineArray = std::make_unique<TLineArray>(doc.m_pPositionArray.get());
    doc.m_pGrid = std::make_unique<TGrid>(doc.m_pLineArray.get());
    doc.m_pSensorArray = std::make_unique<TSensorArray>();
    doc.m_pReadingArray = std::make_unique<TReadingArray>();
    doc.m_pFieldNoteArray = std::make_unique<TFieldNoteArray>();
    doc.m_nChannelCount = 1;
    int reading = 0;
    for (int l = 0; l < kViewLines; ++l)
        for (int m = 0; m < marks; ++m) {
            const double time = 1e7 - (l * marks + m) * 10.0;
            const double x =
                compact ? static_cast<float>(m * 500.0 / marks) * 100.0 : m * 100.0 * 50000 / marks;
            doc.m_pPositionArray->Add(TPosition(0, m == 0 && !compact ? 1 : 0, x, l * 50000.0,
                                                l + 1, m + 1, time, reading + kReadings - 1,
                                                kReadings, 0, 0.0f, 0.0f, 0.0));
            for (int k = 0; k < kReadings; ++k, ++reading) {
                const double value = 50000.0 + (reading * 7919 % 1000);
                doc.m_pReadingArray->Add(
                    TReading(doc.m_pSensorArray.get(), 0, 1, &value, time - k, -1));
            }
        }
    doc.m_pGrid->BuildLines();
    for (int f = 0; f < 50; ++f) {
        const int r = static_cast<int>(static_cast<long long>(f) * reading / 50);
        doc.m_aFlagReadings.push_back(r);
        doc.m_pReadingArray->SetUserFlag(r, f);
    }
}

struct MapWindow {
    wxFrame* frame = nullptr;
    CTarvex96View* view = nullptr;

    // `ready` is called with the document filled, before the window draws anything.
    template <class Ready>
    MapWindow(int positions, const Ready& ready, bool compact = false) {
        auto* doc = new CTarvex96Doc;
        FillDocument(*doc, positions, compact);
        ready();
        Open(doc);
        Paint();  // the first paint only fits
    }
    // A second window on the same document, drawn nothing yet.
    explicit MapWindow(CTarvex96Doc* doc) { Open(doc); }
    void Open(CTarvex96Doc* doc) {
        frame = new wxFrame(nullptr, wxID_ANY, "map");
        frame->SetClientSize(1200, 900);
        view = new CTarvex96View;
        view->CreateCanvas(frame);
        view->SetDocument(doc);
        frame->Show();
        wxYield();
        view->OnUpdate(nullptr, nullptr);
        view->FitInWindow();
    }
    ~MapWindow() {
        delete view;  // the document goes with its last view
        frame->Destroy();
        wxYield();
    }
    void Paint() {
        wxClientDC dc(view->GetCanvas());
        view->OnDraw(&dc);
    }
};

void FullRedraw(benchmark::State& state, bool compact) {
    // From before the window's first picture, so what the view keeps between redraws counts.
    double before = 0;
    MapWindow window(
        static_cast<int>(state.range(0)),
        [&before] {
            bench::RestartPeak();
            before = bench::StatusBytes("VmRSS:");
        },
        compact);
    if (compact && !window.view->GetDocument()->m_pPositionArray->IsCompact())
        state.SkipWithError("the positions are not compact");
    for (auto _ : state) {
        window.view->Refresh(true);
        window.Paint();
    }
    const double extra = bench::StatusBytes("VmHWM:") - before;
    const TPositionArray& positions = *window.view->GetDocument()->m_pPositionArray;
    const double packed = static_cast<double>(positions.GetStoredCount()) *
                          (compact ? sizeof(TCompactPosition) : sizeof(TPosition));
    state.counters["positions"] = static_cast<double>(state.range(0));
    state.counters["positions_MB"] = packed / 1e6;
    state.counters["redraw_peak_extra_MB"] = extra / 1e6;
    state.counters["extra_per_packed"] = packed > 0 ? extra / packed : 0;
}
void BM_MapViewFullRedraw(benchmark::State& state) { FullRedraw(state, false); }
BENCHMARK(BM_MapViewFullRedraw)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond);

// The same with the positions in the compact form a KVR database is held in.
void BM_MapViewFullRedrawCompact(benchmark::State& state) { FullRedraw(state, true); }
BENCHMARK(BM_MapViewFullRedrawCompact)->Arg(10000000)->Unit(benchmark::kMillisecond);

void BM_MapViewFirstPaint(benchmark::State& state) {
    // The first window keeps the document while each timed one comes and goes.
    MapWindow holder(static_cast<int>(state.range(0)), [] {});
    auto* doc = static_cast<CTarvex96Doc*>(holder.view->GetDocument());
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<MapWindow>(doc);
        const int builds = fresh->view->SceneBuildCount();
        state.ResumeTiming();
        fresh->Paint();
        state.PauseTiming();
        if (fresh->view->SceneBuildCount() != builds + 1)
            state.SkipWithError("the paint built no scene");
        fresh.reset();
        state.ResumeTiming();
    }
    state.counters["positions"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_MapViewFirstPaint)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tarvex
