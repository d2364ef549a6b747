/*
 * Keeps the tip settings in one section of an ini file, with no copy of them held in memory:
 * reading and writing both parse the file afresh on each call. A write changes one key in the
 * parsed content and puts the whole text back, so the rest of the file passes through it too.
 */
#include "app/tips/tip_profile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "settings/ini_file.h"

namespace tarvex {
namespace {

constexpr const char* kSection = "Tip";

IniFile ReadIni(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened counts as an empty one, so Read returns defaults and Write
    // starts from no keys.
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return IniFile::Parse(text.str());
}

// A whole number, or the fallback when the text is not one.
long long NumberOr(const std::string& text, long long fallback) {
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Only text without a leading number falls back: "12x" gives 12, "x" gives the fallback.
    return end == text.c_str() ? fallback : value;
}

}  // namespace

TipProfile TipProfileStore::Read() const {
    TipProfile profile;
    if (m_path.empty()) return profile;
    const IniFile file = ReadIni(m_path);
    if (auto v = file.Get(kSection, "StartUp")) profile.startUp = static_cast<int>(NumberOr(*v, 0));
    if (auto v = file.Get(kSection, "FilePos")) profile.filePos = NumberOr(*v, 0);
    if (auto v = file.Get(kSection, "TimeStamp")) profile.timeStamp = *v;
    return profile;
}

bool TipProfileStore::Write(const std::string& key, const std::string& value) const {
    if (m_path.empty()) return false;
    if (const std::string refusal = UnsafeUserFileReason(m_path); !refusal.empty()) {
        std::fprintf(stderr, "tip settings not saved: %s\n", refusal.c_str());
        return false;
    }
    // Private, as the settings folder always is: it may name the user's survey paths.
    std::string error;
    if (!MakePrivateFolders(m_path.parent_path(), error)) {
        std::fprintf(stderr, "tip settings not saved: %s\n", error.c_str());
        return false;
    }
    // Read only now, so that keys saved elsewhere since the last Read are carried over.
    IniFile file = ReadIni(m_path);
    file.Set(kSection, key, value);
    AtomicFile out(m_path, FileAccess::OwnerOnly);
    // The chain stops at the first failure, so Commit does not run after a failed Open or Write.
    if (!out.Open() || !out.Write(file.Text()) || !out.Commit()) {
        std::fprintf(stderr, "tip settings not saved: %s\n", out.errorText().c_str());
        return false;
    }
    return true;
}

}  // namespace tarvex
