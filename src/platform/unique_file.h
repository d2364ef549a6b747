// A C stream that closes itself.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace tarvex {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// std::fopen's stream, or null.
inline UniqueFile OpenUniqueFile(const std::string& path, const char* mode) {
    return UniqueFile(std::fopen(path.c_str(), mode));
}

}  // namespace tarvex
