// One section of the settings file as the program would write it now: a test compares it
// before, while and after a command to see that the user's settings were left alone.
#pragma once

#include <string>

namespace tarvex::test {

// The section's text from its "[name]" line up to the next section; empty when absent.
std::string StoredSettingsSection(const std::string& name);

}  // namespace tarvex::test
