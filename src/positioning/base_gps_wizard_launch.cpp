/*
 * Runs the wizard on a copy of the settings and takes its results back only after Finish.
 * LaunchBaseGpsWizard turns the three stored date numbers into a start time, hands the copy and
 * that time to the dialog, then writes the section, the lists and the chosen date into the
 * caller's settings. Any other ending returns before the first write, so the caller's settings
 * stay as they were.
 */
#include "positioning/base_gps_wizard_launch.h"

#include "platform/civil_calendar.h"
#include "platform/message_box.h"
#include "platform/pcre_dyn_wrapper.h"

namespace tarvex {
namespace {

// The floor of 1900 keeps tm_year in LocalMidnight from going negative.
bool IsDate(int year, int month, int day) {
    return year >= 1900 && CivilDateFault(year, month, day).empty();
}

std::time_t LocalMidnight(int year, int month, int day) {
    std::tm when{};
    // std::tm counts years from 1900 and months from 0, so 5 March 2024 is stored as 124, 2, 5.
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    // A negative value lets mktime work out whether daylight saving time applies on that date. A
    // fixed 0 would put midnight an hour off in summer.
    when.tm_isdst = -1;
    return std::mktime(&when);
}

}  // namespace

std::string BaseWizardPcreMissingText() {
    return std::string("Cannot proceed: Dynamic library ") + kPcre2LibraryName +
           " is not loaded\nPlease re-install TARVEX or copy " + kPcre2LibraryName +
           " into program folder.";
}

std::time_t BaseWizardStartDate(int year, int month, int day, std::time_t now) {
    if (IsDate(year, month, day)) {
        const std::time_t date = LocalMidnight(year, month, day);
        // mktime reports a time it cannot represent as -1; such a date falls through to today's,
        // like one that is no day.
        if (date != static_cast<std::time_t>(-1)) return date;
    }
    std::tm today{};
    if (!localtime_r(&now, &today)) return now;
    return LocalMidnight(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
}

std::string BaseWizardDateFaultText(int year, int month, int day) {
    // StoreBaseWizardDate writes 0/0/0 for a time it cannot convert, so this combination means
    // that no date is stored and gives no message.
    if (year == 0 && month == 0 && day == 0) return {};
    const std::string fault = CivilDateFault(year, month, day);
    if (fault.empty()) return {};
    return "The remembered \"Date (if GPS has no date)\" " + std::to_string(month) + "/" +
           std::to_string(day) + "/" + std::to_string(year) + " is no day: " + fault +
           ". Pick the date again.";
}

void StoreBaseWizardDate(std::time_t date, Settings& settings) {
    std::tm local{};
    const bool converted = localtime_r(&date, &local) != nullptr;
    settings.positioning.m_nBaseGpsYear = converted ? local.tm_year + 1900 : 0;
    settings.positioning.m_nBaseGpsMonth = converted ? local.tm_mon + 1 : 0;
    settings.positioning.m_nBaseGpsDay = converted ? local.tm_mday : 0;
}

DialogEnd LaunchBaseGpsWizard(Settings& settings, bool pcreLoaded, std::time_t now,
                              const BaseGpsWizardDialog& wizard) {
    if (!pcreLoaded) {
        ShowMessage(BaseWizardPcreMissingText(), MsgIcon::Warning);
        return DialogEnd::Cancel;
    }
    Settings working = settings;
    // A remembered date that is no day is told, and the wizard starts on today's.
    const std::string dateFault = BaseWizardDateFaultText(settings.positioning.m_nBaseGpsYear,
                                                          settings.positioning.m_nBaseGpsMonth,
                                                          settings.positioning.m_nBaseGpsDay);
    if (!dateFault.empty()) ShowMessage(dateFault, MsgIcon::Warning);
    std::time_t startDate = BaseWizardStartDate(settings.positioning.m_nBaseGpsYear,
                                                settings.positioning.m_nBaseGpsMonth,
                                                settings.positioning.m_nBaseGpsDay, now);
    // An empty function object counts as Cancel, because calling it would throw.
    const DialogEnd end =
        wizard ? wizard(kBaseGpsWizardTitle, working, startDate) : DialogEnd::Cancel;
    if (end != DialogEnd::Finish) return end;
    CopySectionKeys("GPS BASE STATION WIZARD", working, settings);
    settings.positioning.m_aBaseInputFiles = working.positioning.m_aBaseInputFiles;
    settings.positioning.m_aBaseOutputFiles = working.positioning.m_aBaseOutputFiles;
    settings.positioning.m_awBaseRegexKinds = working.positioning.m_awBaseRegexKinds;
    settings.positioning.m_aBaseRegexNames = working.positioning.m_aBaseRegexNames;
    settings.positioning.m_aBaseRegexes = working.positioning.m_aBaseRegexes;
    // The dialog received startDate by reference, so it now holds the user's pick, or the proposed
    // start if that was left alone.
    StoreBaseWizardDate(startDate, settings);
    return end;
}

}  // namespace tarvex
