// What a progress window costs a loader that reports every record: a million reports of a
// bar that moves a hundred times, as the KVR reader makes them; and a station file's million
// lines, with the line number, Cancel and the bar every 200 lines as its reader reports them.
// Needs a display (run under xvfb-run).
#include <string>

#include <benchmark/benchmark.h>
#include <wx/frame.h>

#include "../../wx_bench_main.h"
#include "model/ui/export_progress_dlg.h"

namespace tarvex {
namespace {

// One window's life through a load of `count` steps, `report` telling it about each.
template <class Report>
void Load(benchmark::State& state, Report report) {
    const int count = static_cast<int>(state.range(0));
    auto* owner = new wxFrame(nullptr, wxID_ANY, "owner");
    owner->Show();
    for (auto _ : state) {
        CExportProgressDlg window;
        window.Create(owner);
        window.SetRange(0, 100);
        for (int k = 1; k <= count; ++k) report(window, k, count);
        window.SetPos(100);
    }
    owner->Destroy();
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_ProgressReportEveryRecord(benchmark::State& state) {
    Load(state, [](CExportProgressDlg& window, int record, int records) {
        window.SetPos(static_cast<int>(100LL * record / records));
    });
}
BENCHMARK(BM_ProgressReportEveryRecord)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ProgressStatusEvery200Lines(benchmark::State& state) {
    Load(state, [](CExportProgressDlg& window, int line, int lines) {
        if (line % 200 != 1) return;
        window.SetStatus("Reading line " + std::to_string(line));
        benchmark::DoNotOptimize(window.CancelAsked());
        window.SetPos(static_cast<int>(100LL * line / lines));
    });
}
BENCHMARK(BM_ProgressStatusEvery200Lines)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvex
