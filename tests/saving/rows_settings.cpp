// The settings file in the saving table.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "saving_table.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "support/fresh_app_state.h"
#include "support/temp_dir.h"

namespace tarvex::saving {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// What `work` writes to stderr, through a pipe: a capture through a file would itself hit
// the full disk.
std::string StderrOf(const std::function<void()>& work) {
    int ends[2];
    if (::pipe(ends) != 0) return {};
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(ends[1], 2);
    work();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(ends[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    ::close(ends[0]);
    return text;
}

Outcome RunSettings(const std::vector<fs::path>&, const fs::path& output, bool) {
    test::FreshAppState fresh;
    ini::SettingsContext context;
    context.regexLibraryLoaded = true;
    SettingsFile file(output);
    Outcome o;
    o.message = StderrOf([&] { o.succeeded = file.Save(AppSettings(), context); });
    return o;
}

const Rows kSettingsRows{
    {.name = "settings file",
     .source = "src/settings/settings_file.cpp",
     .run = RunSettings,
     .cancels = false},
};

}  // namespace
}  // namespace tarvex::saving
