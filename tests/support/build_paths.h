// Where this build keeps its test programs and where its checkout is. Only build_paths.cpp
// is compiled with the folders' names, so every other object stays the same from one
// checkout to the next and the compiler cache serves a fresh clone too.
#pragma once

#include <filesystem>

namespace tarvex::test {

// The folder of the test programs (and of the helper libraries they load).
std::filesystem::path BinFolder();
// The checkout's tests/ folder (golden files, test data).
std::filesystem::path TestSourceFolder();
// The checkout's data/ folder, as the program run from the build tree reads it.
std::filesystem::path SourceDataFolder();

}  // namespace tarvex::test
