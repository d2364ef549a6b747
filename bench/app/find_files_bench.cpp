// Walking a big folder tree for program files: 100,000 files in 1,000 folders two levels
// deep. The walk is the standard library's recursive directory iterator plus one sort, so
// the reference is the bare iterator over the same tree.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/program_files.h"
#include "platform/temp_file.h"

namespace tarvex {
namespace {

constexpr int kFolders = 1000;
constexpr int kFilesPerFolder = 100;

struct FileTree {
    FileTree() : root(TempDirectory() + "/tarvex_bench_tree_" + std::to_string(::getpid())) {
        for (int d = 0; d < kFolders; ++d) {
            const std::filesystem::path folder = std::filesystem::path(root) /
                                                 ("group" + std::to_string(d / 50)) /
                                                 ("set" + std::to_string(d));
            std::filesystem::create_directories(folder);
            for (int f = 0; f < kFilesPerFolder; ++f)
                std::ofstream(folder / ("file" + std::to_string(f) + ".dat"));
        }
    }
    ~FileTree() { std::filesystem::remove_all(root); }
    std::string root;
};

FileTree& Tree() {
    static FileTree tree;
    return tree;
}

void BM_FindFilesRecursive(benchmark::State& state) {
    const FileTree& tree = Tree();  // made before the clock starts
    for (auto _ : state) {
        std::vector<std::string> files;
        FindFilesRecursive(tree.root, files);
        state.counters["files"] = static_cast<double>(files.size());
    }
}
BENCHMARK(BM_FindFilesRecursive)->Unit(benchmark::kMillisecond);

void BM_FindFilesReferenceIterator(benchmark::State& state) {
    const FileTree& tree = Tree();
    for (auto _ : state) {
        long count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.root))
            count += entry.is_regular_file() ? 1 : 0;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_FindFilesReferenceIterator)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvex
