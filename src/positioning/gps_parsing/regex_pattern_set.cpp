/*
 * Keeps parallel lists with one entry per pattern: enabled flag, type, name and text from the
 * file, then the compiled code and its group names. Loading appends, and a loaded pattern cannot
 * match before CompileAll has run after it. Matching runs the enabled patterns of one type in list
 * order and the first hit wins; Match, however, tries a preferred pattern alone when an index of 1
 * or more is set for the type.
 */
#include "positioning/gps_parsing/regex_pattern_set.h"

#include <algorithm>
#include <cstring>

#include "platform/pcre_dyn_wrapper.h"
#include "positioning/gps_parsing/pattern_file.h"
#include "settings/positioning_settings.h"

namespace tarvex {
namespace {

// Room for 300 capture pairs: more groups than any pattern of the file needs.
constexpr int kOffsetVectorSize = 900;
constexpr int kPreferredTypes = 10;

}  // namespace

CRegExPatternSet::CRegExPatternSet(CPcreDynWrapper& pcre) : m_pcre(pcre) {
    std::fill(std::begin(m_preferred), std::end(m_preferred), -1);
}

CRegExPatternSet::~CRegExPatternSet() { ReleaseCompiled(); }

// Adds to what is loaded already; -1 means the file could not be opened, 0 that it held no
// complete block.
int CRegExPatternSet::LoadPatternFile(const std::string& path) {
    auto blocks = ReadPatternFile(path);
    if (!blocks) return -1;
    for (PatternBlock& b : *blocks) {
        m_enabled.push_back(b.enabled);
        m_types.push_back(b.type);
        m_names.push_back(std::move(b.name));
        m_patterns.push_back(std::move(b.pattern));
    }
    return static_cast<int>(blocks->size());
}

int CRegExPatternSet::CompileAll(std::string& report) {
    report.clear();
    // Without this a second run would append after the old entries, and index i would no longer
    // belong to pattern i.
    ReleaseCompiled();
    int result = 0;
    for (std::size_t i = 0; i < m_patterns.size(); ++i) {
        const char* error = nullptr;
        int offset = 0;
        // kDupNames lets alternative branches of a pattern share a group name; kExtended makes
        // unescaped blanks outside character classes mere layout.
        PcrePattern* code =
            m_pcre.Compile(m_patterns[i].c_str(), pcre_opt::kExtended | pcre_opt::kDupNames, &error,
                           &offset, nullptr);
        if (!code) {
            report += m_names[i] + "\n" + "Error: " + (error ? error : "") + "\n\n";
            result = -1;
        }
        // A pattern that failed still gets a null code and an empty name list, which keeps all
        // lists at one index; matching passes over it.
        m_compiled.push_back(code);
        m_groupNames.push_back(code ? CollectGroupNames(code) : std::vector<std::string>{});
    }
    return result;
}

std::vector<std::string> CRegExPatternSet::CollectGroupNames(const PcrePattern* code) const {
    int count = 0, entrySize = 0;
    const unsigned char* table = nullptr;
    if (m_pcre.FullInfo(code, nullptr, pcre_info::kNameCount, &count) != 0 ||
        m_pcre.FullInfo(code, nullptr, pcre_info::kNameEntrySize, &entrySize) != 0 ||
        m_pcre.FullInfo(code, nullptr, pcre_info::kNameTable, &table) != 0 || !table ||
        count <= 0 || entrySize < 3) {
        return {};
    }
    // Each entry: a 2-byte big-endian group number, then the zero-terminated name.
    std::vector<std::string> names;
    names.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        // With entries of 8 bytes, entry 2 starts at byte 16 and its name at byte 18, with at most
        // 6 bytes left to search for the zero.
        const char* name = reinterpret_cast<const char*>(table + std::size_t(i) * entrySize + 2);
        names.emplace_back(name, strnlen(name, std::size_t(entrySize) - 2));
    }
    return names;
}

void CRegExPatternSet::RemoveAll() {
    ReleaseCompiled();
    m_enabled.clear();
    m_types.clear();
    m_names.clear();
    m_patterns.clear();
}

void CRegExPatternSet::ReleaseCompiled() {
    for (PcrePattern* code : m_compiled)
        if (code) m_pcre.Free(code);
    m_compiled.clear();
    m_groupNames.clear();
}

int CRegExPatternSet::GetPatternInfo(int index, std::uint16_t& type, std::uint16_t& enabled,
                                     std::string& name) const {
    if (index < 0 || index >= GetCount()) return -1;
    type = m_types[index];
    enabled = m_enabled[index];
    name = m_names[index];
    return 0;
}

int CRegExPatternSet::SetPatternInfo(int index, std::uint16_t type, std::uint16_t enabled,
                                     const std::string& name) {
    if (index < 0 || index >= GetCount()) return -1;
    m_types[index] = type;
    m_enabled[index] = enabled;
    m_names[index] = name;
    return 0;
}

// Gives 1 for success and 0 for a bad index, unlike GetPatternInfo and SetPatternInfo, which give
// 0 and -1.
int CRegExPatternSet::GetEnabledAndName(int index, int& enabled, std::string& name) const {
    if (index < 0 || index >= GetCount()) return 0;
    enabled = m_enabled[index];
    name = m_names[index];
    return 1;
}

// Changes only the first pattern of that name; an unknown name changes nothing.
void CRegExPatternSet::SetEnabledByName(int enabled, const std::string& name) {
    auto it = std::find(m_names.begin(), m_names.end(), name);
    if (it != m_names.end())
        m_enabled[std::size_t(it - m_names.begin())] = static_cast<std::uint16_t>(enabled);
}

void CRegExPatternSet::SetPreferred(int type, int index) {
    if (type >= 0 && type < kPreferredTypes) m_preferred[type] = index;
}

int CRegExPatternSet::GetPreferred(int type) const {
    return (type >= 0 && type < kPreferredTypes) ? m_preferred[type] : -1;
}

std::string CRegExPatternSet::GetPreferredName(int type) const {
    const int r = GetPreferred(type);
    // Index 0 counts as no preference, as in Match.
    if (r <= 0 || r >= GetCount()) return {};
    return m_names[r];
}

bool CRegExPatternSet::IsCompiled(int index) const {
    return index >= 0 && std::size_t(index) < m_compiled.size() && m_compiled[index];
}

// Match relies on this test before it reads m_preferred[type] without a range check. A type of
// 65535, from an unknown word in the file, does not pass, and gps passes only while the option is
// on.
bool CRegExPatternSet::TypeAccepted(int type) const {
    if (type == ptGps) return AppPositioningSettings().m_bUseRegexForGps != 0;
    return type == ptNmea || type == ptRbs;
}

int CRegExPatternSet::FindMatchingPattern(int type, const std::string& text, int* index) const {
    if (!TypeAccepted(type)) return 0;
    int ovector[kOffsetVectorSize];
    for (std::size_t i = 0; i < m_compiled.size(); ++i) {
        if (m_types[i] != type || !m_enabled[i] || !m_compiled[i]) continue;
        // 0 is a match too: it says that the offset vector was too small for all groups.
        if (m_pcre.Exec(m_compiled[i], nullptr, text.c_str(), static_cast<int>(text.size()), 0, 0,
                        ovector, kOffsetVectorSize) >= 0) {
            if (index) *index = static_cast<int>(i);
            return 1;
        }
    }
    return 0;
}

int CRegExPatternSet::Match(int type, const std::string& text, TNamedGroupMap& groups,
                            int* index) const {
    if (!TypeAccepted(type)) return 0;
    const int compiledCount = static_cast<int>(m_compiled.size());
    const int r = m_preferred[type];
    if (r >= 1 && r < compiledCount) {
        // No search follows when the preferred pattern is disabled, is of another type or does not
        // match, and index is left alone on this path.
        if (m_types[r] != type || !m_enabled[r]) return 0;
        groups.clear();
        return ExtractNamedGroups(r, text, groups) == 0 ? 1 : 0;
    }
    for (int i = 0; i < compiledCount; ++i) {
        if (m_types[i] != type || !m_enabled[i]) continue;
        // Needed because emplace keeps an entry that is there already, so a caller's old groups
        // would survive.
        groups.clear();
        if (ExtractNamedGroups(i, text, groups) == 0) {
            if (index) *index = i;
            return 1;
        }
    }
    return 0;
}

int CRegExPatternSet::ExtractNamedGroups(int index, const std::string& text,
                                         TNamedGroupMap& groups) const {
    const PcrePattern* code = m_compiled[index];
    if (!code) return -1;
    int ovector[kOffsetVectorSize];
    const int rc = m_pcre.Exec(code, nullptr, text.c_str(), static_cast<int>(text.size()), 0,
                               pcre_opt::kNoUtf8Check, ovector, kOffsetVectorSize);
    if (rc < 0) return -1;
    // 0: more groups than the vector holds; the pairs it does hold are valid.
    const int pairs = rc == 0 ? kOffsetVectorSize / 3 : rc;
    for (const std::string& name : m_groupNames[index]) {
        const char* substring = nullptr;
        // Negative for a name none of whose groups took part in the match.
        const int length =
            m_pcre.GetNamedSubstring(code, text.c_str(), ovector, pairs, name.c_str(), &substring);
        // A name skipped here is absent from the map, whereas a group that matched empty text is
        // stored as an empty string.
        if (length < 0) continue;
        groups.emplace(name, substring ? std::string(substring, std::size_t(length)) : "");
        m_pcre.FreeSubstring(substring);
    }
    return 0;
}

}  // namespace tarvex
