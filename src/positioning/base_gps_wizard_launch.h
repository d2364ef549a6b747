// File > "Base station GPS wizard...": needs the regular-expression library; the wizard
// gets the section "GPS BASE STATION WIZARD" with its lists and presets, and the stored
// start date as a calendar time at local midnight. Finish takes everything back.
#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "settings/settings_handover.h"

namespace tarvex {

inline constexpr const char* kBaseGpsWizardTitle = "GPS BASE WIZARD";

// "Cannot proceed: Dynamic library … is not loaded\nPlease re-install TARVEX or copy …".
std::string BaseWizardPcreMissingText();

// The stored date at 00:00:00 local time. A date that is no day (year before 1900, month
// outside 1-12, a day its month lacks) gives today's, so that the wizard can always open.
std::time_t BaseWizardStartDate(int year, int month, int day, std::time_t now);
// The calendar time's local year, month and day into the settings; 0/0/0 when it cannot be
// converted.
void StoreBaseWizardDate(std::time_t date, Settings& settings);

// What the user is told of a remembered "Date (if GPS has no date)" that is no day (04/31,
// 02/29 of a common year): the field, the date and why; empty for a day, or for none stored
// (all fields 0).
std::string BaseWizardDateFaultText(int year, int month, int day);

// The wizard: the title, the working copy and the start date, both of which it may change.
using BaseGpsWizardDialog =
    std::function<DialogEnd(const std::string& title, Settings& working, std::time_t& startDate)>;

// Cancel when the library is not loaded (after the message).
DialogEnd LaunchBaseGpsWizard(Settings& settings, bool pcreLoaded, std::time_t now,
                              const BaseGpsWizardDialog& wizard);

}  // namespace tarvex
