// A benchmark's generated input, removed after the run unless TARVEX_BENCH_KEEP_INPUTS names
// a folder: then it is moved there under a fixed name, so bench/in_program_open.sh opens the
// very same file in the program that the benchmark opened without it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace tarvex::bench {

inline void RemoveOrKeepInput(const std::string& path, const std::string& keptName) {
    const char* folder = std::getenv("TARVEX_BENCH_KEEP_INPUTS");
    if (!folder || !*folder) {
        std::remove(path.c_str());
        return;
    }
    const std::filesystem::path target = std::filesystem::path(folder) / keptName;
    std::error_code error;
    std::filesystem::rename(path, target, error);
    if (!error) return;
    // Another file system: copy, then drop the original.
    std::filesystem::copy_file(path, target, std::filesystem::copy_options::overwrite_existing,
                               error);
    std::remove(path.c_str());
}

}  // namespace tarvex::bench
