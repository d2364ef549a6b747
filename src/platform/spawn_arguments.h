// The argument vector posix_spawn takes: the program's path, then its arguments, as C
// strings that live as long as this object; and how long a started program asked to end may
// take before it is killed.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvex {

// How long a program sent SIGTERM may take to end before it is sent SIGKILL.
inline constexpr auto kTermGrace = std::chrono::milliseconds(2000);

// Null-terminated pointers into `texts`, which must outlive them.
inline std::vector<char*> CStringPointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& t : texts) pointers.push_back(t.data());
    pointers.push_back(nullptr);
    return pointers;
}

class SpawnArguments {
public:
    SpawnArguments(const std::filesystem::path& program, const std::vector<std::string>& arguments)
        : m_texts{program.string()} {
        m_texts.insert(m_texts.end(), arguments.begin(), arguments.end());
        m_pointers = CStringPointers(m_texts);
    }
    SpawnArguments(const SpawnArguments&) = delete;
    SpawnArguments& operator=(const SpawnArguments&) = delete;
    char* const* data() const { return m_pointers.data(); }

private:
    std::vector<std::string> m_texts;
    std::vector<char*> m_pointers;
};

}  // namespace tarvex
