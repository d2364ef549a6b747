// The Tip of the Day's own keys in the settings file ("[Tip]": "StartUp", "FilePos",
// "TimeStamp"). They are read and written straight in the file whenever the tips need
// them, beside the settings the program loads at start and saves at exit; the exit save
// keeps keys it does not know, so these survive it.
#pragma once

#include <filesystem>
#include <string>

namespace tarvex {

struct TipProfile {
    int startUp = 0;        // 0: show a tip at start-up
    long long filePos = 0;  // where the next tip is searched from
    std::string timeStamp;  // the tips file's modification time when last seen
};

class TipProfileStore {
public:
    // An empty path (no settings folder) reads defaults and writes nothing.
    explicit TipProfileStore(std::filesystem::path iniPath) : m_path(std::move(iniPath)) {}

    TipProfile Read() const;
    // Re-reads the file and replaces it with that one key changed; false (with a line on
    // stderr) when the file cannot be written.
    bool Write(const std::string& key, const std::string& value) const;

private:
    std::filesystem::path m_path;
};

}  // namespace tarvex
