// How long a file waits before its opener is found. Every opener of the chain sniffs the
// file in turn, so a big file that nobody claims, or a dump, must cost each opener a
// bounded header read, never a pass over the whole file. Bytes read are counted from
// /proc/self/io; the target is a few tens of kilobytes and a few milliseconds per file.
#include <cstdio>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "app/open/open_dispatch.h"
#include "instruments/dump/t430_binary_opener.h"
#include "instruments/station/t430_ascii_opener.h"
#include "model/open/document_templates.h"
#include "model/open/format_registry.h"
#include "platform/message_box.h"
#include "platform/temp_file.h"
#include "settings/settings.h"

namespace {

using namespace tarvex;

class SilentMessages final : public IMessageSink {
public:
    MsgAnswer Show(const MessageRequest& r) override { return r.defaultAnswer; }
};

long long BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

// The column dialog reads only the column header; here it finds none.
class NoColumns final : public IOpenDispatchUi {
public:
    void HideSplash() override {}
    bool PrefixedDataDialog(PrefixedDataRequest&) override { return false; }
    ColumnDialogAnswer ColumnFileDialog(const std::string&, const ColumnDialogPreset&,
                                        ImportSettings&) override {
        return ColumnDialogAnswer::Unreadable;
    }
};

std::string WriteFile(const char* prefix, std::size_t bytes, const std::string& head,
                      const std::string& line) {
    TempFile file = TempFile::Create(prefix, TempFile::Lifetime::Keep);
    const std::string path = file.Release();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(head.data(), 1, head.size(), out);
    std::string block;
    while (block.size() < (1u << 20)) block += line;
    for (std::size_t written = head.size(); written < bytes; written += block.size())
        std::fwrite(block.data(), 1, block.size(), out);
    std::fclose(out);
    return path;
}

void RunDispatch(benchmark::State& state, const std::string& path) {
    SilentMessages silent;
    IMessageSink* previous = SetMessageSink(&silent);
    Formats().Install(T430BinaryFormat());
    Formats().Add(T430AsciiFormat());
    TemplateOpener() = [](TemplateKind, const std::string&, DocumentLoad&, bool) -> SurveyDoc* {
        return nullptr;
    };
    NoColumns dialogs;
    OpenDispatch dispatch(Formats(), dialogs);
    long long bytes = 0;
    for (auto _ : state) {
        const long long before = BytesReadSoFar();
        benchmark::DoNotOptimize(dispatch.OpenDocumentFile(path));
        bytes += BytesReadSoFar() - before;
    }
    state.counters["bytes_read_per_open"] =
        benchmark::Counter(static_cast<double>(bytes) / state.iterations());
    TemplateOpener() = nullptr;
    Formats().Clear();
    SetMessageSink(previous);
    std::remove(path.c_str());
}

// 256 MB of text lines nobody recognises: the whole chain, then the column dialog.
void BM_UnrecognisedTextFile(benchmark::State& state) {
    RunDispatch(state, WriteFile("dispatchbench", 256u << 20, "",
                                 "some instrument log line 12.5 13.75 ok\r\n"));
}
BENCHMARK(BM_UnrecognisedTextFile)->Unit(benchmark::kMillisecond);

// A 64 MB station file: recognised by the second opener, whose template open is the load.
void BM_StationFileRecognised(benchmark::State& state) {
    RunDispatch(state, WriteFile("dispatchbench", 64u << 20, "99 1 0 1\r\n",
                                 "0     48000.123  48010.500 10:00:00.50 01/02/03   0\r\n"));
}
BENCHMARK(BM_StationFileRecognised)->Unit(benchmark::kMillisecond);

}  // namespace
