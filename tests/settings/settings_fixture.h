// Shared set-up of the settings tests: a store with fixed start values, a private config
// folder, and the coordinate-system globals put back before and after every test.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "settings/cs_info.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "settings/settings_io.h"
#include "support/temp_dir.h"

namespace tarvex::test {

inline SettingsStartValues FixedStart() {
    SettingsStartValues start;
    start.todayDay = 15;
    start.todayMonth = 3;
    start.todayYear = 2024;
    start.gpsBabelPath = "/opt/gps/bin/gpsbabel";
    return start;
}

inline Settings FreshSettings() {
    Settings s;
    SetStartValues(s, FixedStart());
    return s;
}

// Compares two file texts line by line, naming the first line that differs.
inline void ExpectSameLines(const std::string& actual, const std::string& expected) {
    if (actual == expected) return;
    std::size_t i = 0, lineStart = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) {
        if (actual[i] == '\n') lineStart = i + 1;
        ++i;
    }
    auto line = [&](const std::string& t) {
        return t.substr(lineStart, t.find('\n', lineStart) - lineStart);
    };
    ADD_FAILURE() << "texts differ from line \"" << line(expected) << "\" (expected), \""
                  << line(actual) << "\" (actual)";
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCsSettings();
        ::unsetenv("TARVEX_INI");
        ::setenv("XDG_CONFIG_HOME", m_dir.path().c_str(), 1);
    }
    void TearDown() override {
        ResetCsSettings();
        ::unsetenv("XDG_CONFIG_HOME");
    }

    // Loads the given file text into a fresh store.
    Settings LoadText(const std::string& text) {
        Settings s = FreshSettings();
        IniFile file = IniFile::Parse(text);
        LoadSettings(s, file, m_context);
        return s;
    }
    // The file text a store saves over the given text.
    std::string SaveText(Settings& s, const std::string& over = "") {
        IniFile file = IniFile::Parse(over);
        SaveSettings(s, file, m_context);
        return file.Text();
    }

    TempDir m_dir;
    ini::SettingsContext m_context;
};

}  // namespace tarvex::test
