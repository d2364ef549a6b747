// The named time patterns of the base-station GPS wizard: how the time (and date) of a data
// line, a GPS sentence or a PPS marker is found. The application keeps one table in its
// settings; the wizard and its pattern list work on copies.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvex {

struct Settings;

enum TTimePatternKind : std::uint16_t { tpData = 0, tpGps = 1, tpPps = 2 };

struct TTimePatternTable {
    std::vector<std::uint16_t> kinds;
    std::vector<std::string> names;
    std::vector<std::string> patterns;  // groups hh, mm, ss and mt, dd, yy as needed

    int GetCount() const { return static_cast<int>(names.size()); }
    void Append(std::uint16_t kind, const std::string& name, const std::string& pattern);
    void Replace(int index, std::uint16_t kind, const std::string& name,
                 const std::string& pattern);
    void RemoveAt(int index);
    // The eleven built-in patterns, in their fixed order.
    void RestoreDefaults();
    // The names of one kind, in table order (the wizard's combos).
    std::vector<std::string> NamesOfKind(std::uint16_t kind) const;

    static TTimePatternTable FromSettings(const Settings& settings);
    void StoreIn(Settings& settings) const;
    static TTimePatternTable Defaults();
};

// "DATA", "GPS", "PPS"; empty for another kind.
std::string TimePatternKindText(std::uint16_t kind);

}  // namespace tarvex
