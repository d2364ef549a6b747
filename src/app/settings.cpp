/*
 * Keeps one settings object that is reset in place, so references stay valid.
 */
#include "app/settings.h"

namespace tarvex {

namespace {
Settings g_settings;
}

Settings& AppSettings() { return g_settings; }

void ResetSettings() { g_settings = Settings(); }

}  // namespace tarvex
