#include "settings/recent_files.h"

#include <algorithm>

#include "settings/shell_settings.h"

namespace tarvex {
namespace {

std::function<void()>& Listener() {
    static std::function<void()> listener;
    return listener;
}

void Changed() {
    if (Listener()) Listener()();
}

}  // namespace

// Both take their path by copy first: callers pass entries of the list itself (reopening a
// recent file), which erasing would pull from under them.
void AddRecentFile(const std::string& given) {
    if (given.empty()) return;
    const std::string path = given;
    auto& list = AppShellSettings().m_aRecentFiles;
    list.erase(std::remove(list.begin(), list.end(), path), list.end());
    list.insert(list.begin(), path);
    if (list.size() > static_cast<std::size_t>(kRecentFileCount)) list.resize(kRecentFileCount);
    Changed();
}

void RemoveNewestRecentFile() {
    auto& list = AppShellSettings().m_aRecentFiles;
    if (list.empty()) return;
    list.erase(list.begin());
    Changed();
}

void RemoveRecentFile(const std::string& given) {
    const std::string path = given;
    auto& list = AppShellSettings().m_aRecentFiles;
    list.erase(std::remove(list.begin(), list.end(), path), list.end());
    Changed();
}

void SetRecentFilesListener(std::function<void()> listener) { Listener() = std::move(listener); }

}  // namespace tarvex
