// What the settings need of the GPS parsing-pattern set: reload it from its file, compile
// it, and keep each pattern's enabled flag under the pattern's name.
#pragma once

#include <string>

namespace tarvex {

class PatternSetAccess {
public:
    virtual ~PatternSetAccess() = default;
    virtual void RemoveAll() = 0;
    // Appends the patterns of the file; the number read, or -1 when it cannot be read.
    virtual int LoadPatternFile(const std::string& path) = 0;
    // Appends the name and the library's message of every pattern that fails to compile;
    // 0 when every pattern compiled, -1 otherwise.
    virtual int CompileAll(std::string& report) = 0;
    virtual int GetCount() const = 0;
    // 0 for an index outside the set; else fills the flag and the name and returns 1.
    virtual int GetEnabledAndName(int index, int& enabled, std::string& name) const = 0;
    // Sets the flag of the first pattern of that name; nothing when there is none.
    virtual void SetEnabledByName(int enabled, const std::string& name) = 0;
};

}  // namespace tarvex
