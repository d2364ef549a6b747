// The user's own coordinate systems: PROJ definitions kept in the init file "custom" of
// the user's folder, catalogued as "custom:code description".
#pragma once

#include <string>

namespace tarvex {

inline constexpr const char* kCustomCsHeader =
    "# Add your custom proj definition here. Use file \"epsg\" as an example\n#\n#\n";

// Removes the first "+init…" option (up to the next blank, else the next tab) wherever
// its text occurs; "+init" at the very end stays.
std::string StripInitOption(std::string definition);

// The checks of the definition dialog, in order. Returns the message to show, or "" when
// the definition may be added; `definition` comes back without its "+init" option.
std::string CheckCustomCsDefinition(const std::string& code, std::string& definition);

// Adds "# description" and "<code> definition <>" to the custom file (with removeOld: the
// file starts afresh), then rebuilds the catalogue's custom entries from the file, as a
// restart would read them, and hands back the new one ("custom:code  description") in
// `entry`. Returns 1, or 0 without a settings folder or when the file cannot be written
// (the user is told why); the catalogue is then unchanged.
int DefineCustomCS(int removeOld, const std::string& code, const std::string& description,
                   const std::string& definition, std::string& entry);

}  // namespace tarvex
