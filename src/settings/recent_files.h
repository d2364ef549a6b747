// The recent-file list of File menu: ten paths, newest first, kept in the settings
// ([Recent File List]). The menu listens for changes.
#pragma once

#include <functional>
#include <string>

namespace tarvex {

inline constexpr int kRecentFileCount = 10;

// Puts the path first (once), dropping the oldest entry past ten.
void AddRecentFile(const std::string& path);
// Drops the newest entry: a temporary file opened under its own name, then renamed.
void RemoveNewestRecentFile();
// Drops an entry that no longer opens.
void RemoveRecentFile(const std::string& path);

// Called after every change; one listener (the main frame's menu).
void SetRecentFilesListener(std::function<void()> listener);

}  // namespace tarvex
