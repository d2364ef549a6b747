// Shared set-up of the pattern tests: the real PCRE2 library (tests skip without it), a
// pattern set over it, a scratch folder for pattern files, and settings put back to their
// defaults around every test.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "model/document/run_session.h"
#include "platform/pcre_dyn_wrapper.h"
#include "positioning/gps_parsing/regex_pattern_set.h"
#include "settings/settings.h"
#include "support/temp_dir.h"

namespace tarvex::test {

class PatternTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSettings();
        ResetThisRun();
        if (m_pcre.Load(kPcre2LibraryName) != 1) GTEST_SKIP() << "PCRE2 is not installed";
        m_set = std::make_unique<CRegExPatternSet>(m_pcre);
    }
    void TearDown() override {
        m_set.reset();
        ResetSettings();
        ResetThisRun();
    }

    // Writes the pattern file text, loads and compiles it; the compile report is kept.
    void Load(const std::string& fileText) {
        const auto path = m_dir.Write("regexp.dat", fileText);
        ASSERT_GT(m_set->LoadPatternFile(path.string()), 0);
        m_compileResult = m_set->CompileAll(m_report);
    }

    CPcreDynWrapper m_pcre;
    std::unique_ptr<CRegExPatternSet> m_set;
    TempDir m_dir;
    std::string m_report;
    int m_compileResult = 0;
};

// One block of a pattern file.
inline std::string Block(const std::string& type, const std::string& name,
                         const std::string& pattern, int enabled = 1) {
    return std::to_string(enabled) + " " + type + "\n" + name + "\n" + pattern + "\nEND\n";
}

}  // namespace tarvex::test
