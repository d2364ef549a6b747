// The program shell's writers in the saving table.
#include <filesystem>
#include <string>
#include <vector>

#include "app/tips/tip_profile.h"
#include "saving_table.h"
#include "support/temp_dir.h"

namespace tarvex::saving {
namespace {

namespace fs = std::filesystem;

// The tip of the day's own settings file, rewritten whole with one key changed; a failure is
// told on stderr, as the tips window has no message of its own for it.
Outcome RunTipProfile(const std::vector<fs::path>&, const fs::path& output, bool) {
    Outcome o;
    o.message = StderrOf([&] { o.succeeded = TipProfileStore(output).Write("StartUp", "1"); });
    return o;
}

const Rows kAppRows{
    {.name = "tip of the day settings",
     .source = "src/app/tips/tip_profile.cpp",
     .run = RunTipProfile,
     .cancels = false},
};

}  // namespace
}  // namespace tarvex::saving
