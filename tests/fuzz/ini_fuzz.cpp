// The settings file as the program reads it at start-up and writes it back at exit (the
// write goes to memory here: the file the user would keep is only read).
#include "fuzz_harness.h"
#include "positioning/gps_parsing/app_regex_patterns.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "settings/settings_io.h"

namespace tarvex::fuzz {
namespace {

ini::SettingsContext Context() {
    ini::SettingsContext context;
    context.patterns = &AppRegexPatterns();
    context.regexLibraryLoaded = RegexLibraryLoaded();
    return context;
}

}  // namespace

std::vector<std::string> Seeds() {
    Settings fresh;
    ini::SettingsContext context = Context();
    IniFile written;
    SaveSettings(fresh, written, context);
    Settings changed;
    changed.imports.m_nSurferHeaderLines = 3;
    changed.imports.m_strSurferComments = "#;";
    changed.positioning.m_bUseRegexForGps = 1;
    IniFile rewritten = IniFile::Parse("; made elsewhere\r\n[Foreign]\r\nkey=value\r\n");
    SaveSettings(changed, rewritten, context);
    return {written.Text(), rewritten.Text(), "[GRID]\nLineSpacing=2.3456\n[File]\nType=\n"};
}

}  // namespace tarvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarvex;
    using namespace tarvex::fuzz;
    InputRun run;
    ini::SettingsContext context = Context();
    Settings settings;
    SettingsFile file(WriteFile("tarvex.ini", data, size));
    file.Load(settings, context);
    IniFile out = IniFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    SaveSettings(settings, out, context);
    (void)out.Text();
    AppRegexPatterns().RemoveAll();
    return 0;
}
