// The named regular-expression patterns that recognise GPS positions, NMEA sentences and
// remote base-station lines in text files. They are loaded from the shipped pattern file,
// compiled once through the run-time PCRE binding, and matched line by line; a match hands
// back the texts of the pattern's named groups.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "settings/pattern_set_access.h"

namespace tarvex {

class CPcreDynWrapper;
struct PcrePattern;

// What a pattern recognises (the type word of its block in the pattern file).
enum TPatternType : std::uint16_t {
    ptGps = 0,        // "gps": position and time lines
    ptNmea = 1,       // "nmea": the checksummed text and the checksum of a sentence
    ptRbs = 2,        // "rbs": remote base-station magnetometer lines
    ptOther = 65535,  // any other word: kept and compiled, never matched
};

// Group name -> matched text. A name appears once, and only when a group of that name took
// part in the match.
using TNamedGroupMap = std::map<std::string, std::string>;

class CRegExPatternSet final : public PatternSetAccess {
public:
    explicit CRegExPatternSet(CPcreDynWrapper& pcre);
    ~CRegExPatternSet() override;
    CRegExPatternSet(const CRegExPatternSet&) = delete;
    CRegExPatternSet& operator=(const CRegExPatternSet&) = delete;

    // Appends the complete blocks of the file; their number, or -1 when it cannot be opened.
    int LoadPatternFile(const std::string& path) override;
    // Recompiles every pattern. The report is emptied first and receives, per pattern that
    // fails, its name, "\n", "Error: ", the library's message and "\n\n". 0 when all
    // compiled, -1 otherwise; a failed pattern keeps its place and never matches.
    int CompileAll(std::string& report) override;
    void RemoveAll() override;  // the remembered patterns stay
    void ReleaseCompiled();

    int GetCount() const override { return static_cast<int>(m_names.size()); }
    // 0, or -1 for an index outside the set.
    int GetPatternInfo(int index, std::uint16_t& type, std::uint16_t& enabled,
                       std::string& name) const;
    int SetPatternInfo(int index, std::uint16_t type, std::uint16_t enabled,
                       const std::string& name);
    int GetEnabledAndName(int index, int& enabled, std::string& name) const override;
    void SetEnabledByName(int enabled, const std::string& name) override;

    // The pattern a file locked in for a type (0-9); -1 none. Other types are ignored.
    void SetPreferred(int type, int index);
    int GetPreferred(int type) const;
    // Empty unless a pattern above index 0 is remembered for the type.
    std::string GetPreferredName(int type) const;

    // 1 and the index of the first enabled, compiled pattern of the type that matches.
    // Leaves the remembered pattern alone.
    int FindMatchingPattern(int type, const std::string& text, int* index = nullptr) const;
    // 1 when the remembered pattern of the type (when one above index 0 is remembered, it
    // alone is tried) or else the first enabled pattern of the type matches; the map then
    // holds its named groups. The index is written only by a scan match.
    int Match(int type, const std::string& text, TNamedGroupMap& groups,
              int* index = nullptr) const;

    // Read-only views for lists and tests.
    const std::string& GetPattern(int index) const { return m_patterns.at(index); }
    const std::vector<std::string>& GetGroupNames(int index) const {
        return m_groupNames.at(index);
    }
    bool IsCompiled(int index) const;

private:
    bool TypeAccepted(int type) const;
    // 0 and the groups on a match, -1 otherwise.
    int ExtractNamedGroups(int index, const std::string& text, TNamedGroupMap& groups) const;
    std::vector<std::string> CollectGroupNames(const PcrePattern* code) const;

    CPcreDynWrapper& m_pcre;
    std::vector<std::uint16_t> m_enabled;
    std::vector<std::uint16_t> m_types;
    std::vector<std::string> m_names;
    std::vector<std::string> m_patterns;
    std::vector<PcrePattern*> m_compiled;
    std::vector<std::vector<std::string>> m_groupNames;
    int m_preferred[10];
};

}  // namespace tarvex
