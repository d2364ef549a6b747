/*
 * Copies the gps entries of a pattern set and three switches into rows and flags the user can
 * edit, and writes them back on Commit. Init has to run first, because Commit finds each pattern
 * by the index Init stored in its row. The click handlers change only the model, so dropping it
 * without Commit leaves the set and the settings as they were.
 */
#include "positioning/options/gps_regexp_page_model.h"

#include <algorithm>

#include "positioning/gps_parsing/regex_pattern_set.h"
#include "settings/settings.h"

namespace tarvex {

void GpsRegexpPageModel::Init(const CRegExPatternSet& patterns, const Settings& settings) {
    checkChecksum = settings.positioning.m_bCheckNmeaChecksum != 0;
    useRegex = settings.positioning.m_bUseRegexForGps != 0;
    acceptInvalid = settings.positioning.m_bAcceptInvalidGps != 0;
    rows.clear();
    for (int i = 0; i < patterns.GetCount(); ++i) {
        std::uint16_t type = 0, enabled = 0;
        GpsPatternRow row;
        patterns.GetPatternInfo(i, type, enabled, row.name);
        // Rows and patterns are numbered differently once other types are skipped: with gps
        // patterns at 1 and 3, row 1 has patternIndex 3.
        if (type != ptGps) continue;
        row.patternIndex = i;
        row.ticked = enabled != 0;
        rows.push_back(std::move(row));
    }
    lastUsed = patterns.GetPreferredName(ptGps);
}

bool GpsRegexpPageModel::AnyTicked() const {
    return std::any_of(rows.begin(), rows.end(), [](const GpsPatternRow& r) { return r.ticked; });
}

void GpsRegexpPageModel::OnUseRegexClicked(bool checked) {
    useRegex = checked;
    if (!AnyTicked())
        for (GpsPatternRow& r : rows) r.ticked = true;
}

void GpsRegexpPageModel::OnRowTicked(int row, bool ticked) {
    if (row >= 0 && row < static_cast<int>(rows.size())) rows[row].ticked = ticked;
    if (!AnyTicked()) useRegex = false;
}

void GpsRegexpPageModel::Commit(CRegExPatternSet& patterns, Settings& settings) const {
    for (const GpsPatternRow& r : rows) {
        std::uint16_t type = 0, enabled = 0;
        std::string name;
        // Type and name are read afresh and written back unchanged, so only the enabled flag
        // differs; an index that can't be read is skipped.
        if (patterns.GetPatternInfo(r.patternIndex, type, enabled, name) != 0) continue;
        patterns.SetPatternInfo(r.patternIndex, type, r.ticked ? 1 : 0, name);
    }
    settings.positioning.m_bUseRegexForGps = useRegex ? 1 : 0;
    settings.positioning.m_bCheckNmeaChecksum = checkChecksum ? 1 : 0;
    settings.positioning.m_bAcceptInvalidGps = acceptInvalid ? 1 : 0;
}

}  // namespace tarvex
