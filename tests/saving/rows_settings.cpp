// The settings file in the saving table.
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

Outcome RunSettings(const std::vector<fs::path>&, const fs::path& output, bool) {
    test::FreshAppState fresh;
    ini::SettingsContext context;
    context.regexLibraryLoaded = true;
    SettingsFile file(output);
    Outcome o;
    // The failure text is taken from stderr, so the save runs inside StderrOf, and the lambda sets
    // succeeded by reference before the message is returned.
    o.message = StderrOf([&] { o.succeeded = file.Save(AppSettings(), context); });
    return o;
}

// Without makeInputs the rules about inputs skip this row; the open-document and full-disk rules
// still run it.
const Rows kSettingsRows{
    {.name = "settings file",
     .source = "src/settings/settings_file.cpp",
     .run = RunSettings,
     .cancels = false},
};

}  // namespace
}  // namespace tarvex::saving
