// Start-up cost of the settings: a realistic file (every section, 100 projections, 50
// pattern flags, a long recent-file list) parsed and loaded, and the save at exit.
#include <benchmark/benchmark.h>

#include "settings/settings_io.h"

namespace tarvex {
namespace {

// Lets SaveSettings produce the text, so the benchmark input follows whatever the save writes. The
// pattern flags go straight into the IniFile after the save and do not pass through Settings.
std::string RealisticFile() {
    Settings s;
    for (int i = 0; i < 100; ++i)
        s.positioning.m_aProjections.push_back("+init=epsg:" + std::to_string(32600 + i));
    for (int i = 0; i < 10; ++i)
        s.shell.m_aRecentFiles.push_back("/home/surveyor/site/line" + std::to_string(i) + ".stn");
    ini::SettingsContext context;
    IniFile file;
    SaveSettings(s, file, context);
    for (int i = 0; i < 50; ++i)
        file.Set("Use regular expressions for parsing", "Pattern " + std::to_string(i), "1");
    return file.Text();
}

void BM_LoadSettings(benchmark::State& state) {
    const std::string text = RealisticFile();
    ini::SettingsContext context;
    for (auto _ : state) {
        // A new Settings for each pass, so no pass loads over the 100 projections left by the one
        // before. The parse below is inside the loop and counts towards the time.
        Settings s;
        LoadSettings(s, IniFile::Parse(text), context);
        benchmark::DoNotOptimize(s.positioning.m_aProjections.data());
    }
    state.SetLabel(std::to_string(text.size()) + " bytes");
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMillisecond);

void BM_SaveSettingsOverExistingFile(benchmark::State& state) {
    const std::string text = RealisticFile();
    ini::SettingsContext context;
    Settings s;
    LoadSettings(s, IniFile::Parse(text), context);
    for (auto _ : state) {
        // SaveSettings changes the file it is given, so each pass parses a fresh copy. The time
        // therefore covers the parse and the Text() call too.
        IniFile file = IniFile::Parse(text);
        SaveSettings(s, file, context);
        benchmark::DoNotOptimize(file.Text());
    }
}
BENCHMARK(BM_SaveSettingsOverExistingFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvex
