// What the GPS page of the Options sheet shows and does, without the window: one row per
// gps pattern (ticked = enabled), the three GPS parsing switches, and the rules that keep
// the switch and the ticks consistent.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

class CRegExPatternSet;
struct Settings;

struct GpsPatternRow {
    int patternIndex = 0;  // index in the pattern set
    std::string name;
    bool ticked = false;
};

class GpsRegexpPageModel {
public:
    void Init(const CRegExPatternSet& patterns, const Settings& settings);

    // After the "use patterns" box was clicked: with no row ticked, every row is ticked
    // (whatever the box now says), so switching on always has patterns to use.
    void OnUseRegexClicked(bool checked);
    // After a row was ticked or unticked: with none ticked any more, the switch goes off.
    void OnRowTicked(int row, bool ticked);

    // The list and the warning follow the switch; the note about GGA and GGK shows only
    // while it is off.
    bool ListEnabled() const { return useRegex; }
    bool GgaOnlyNoteVisible() const { return !useRegex; }

    // OK: the ticks become the gps patterns' flags (others keep theirs), the switches
    // become the settings.
    void Commit(CRegExPatternSet& patterns, Settings& settings) const;

    std::vector<GpsPatternRow> rows;
    bool useRegex = false;
    bool checkChecksum = false;
    bool acceptInvalid = false;
    std::string lastUsed;  // the gps pattern the last file locked in

private:
    bool AnyTicked() const;
};

}  // namespace tarvex
