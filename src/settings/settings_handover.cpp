/*
 * Runs a dialog on a private copy of the settings and decides what of that copy survives.
 * LaunchWithSettings makes the copy, asks CopiesBack about the ending, then moves the launch's
 * sections with CopySectionKeys and anything else with copyExtra. Edits outside those two routes
 * are dropped with the copy. The launch functions hold the fixed descriptions of the individual
 * dialogs.
 */
#include "settings/settings_handover.h"

#include <cstring>
#include <variant>

#include "settings/catalogue.h"

namespace tarvex {
namespace {

// std::get throws std::bad_variant_access if the target holds another type, so both holders must
// come from the same rule.
template <class T>
void CopyHolder(T* from, ini::HolderRef to) {
    *std::get<T*>(to) = *from;
}

}  // namespace

// Walks the catalogue and copies key by key through each rule's holder. A section name the
// catalogue does not have copies nothing and gives no error.
void CopySectionKeys(std::string_view section, const Settings& from, Settings& to) {
    // The holders are reached through the catalogue's accessors, which take a settings
    // object to write; `from` is only read.
    Settings& source = const_cast<Settings&>(from);
    for (const ini::SectionRules& rules : ini::SettingsCatalogue()) {
        if (rules.name != section) continue;
        for (const ini::Item& item : rules.items) {
            const auto* rule = std::get_if<ini::KeyRule>(&item);
            // Items that are not single keys are passed over; lists have to travel through
            // copyExtra.
            if (!rule) continue;
            const ini::HolderRef target = rule->holder(to);
            std::visit(ini::Overload{
                           [&](ini::CharField field) {
                               const ini::CharField into = std::get<ini::CharField>(target);
                               // Copies raw bytes, limited to the smaller field, and adds no
                               // terminator of its own.
                               std::memcpy(into.data, field.data, std::min(field.size, into.size));
                           },
                           [&](auto* holder) { CopyHolder(holder, target); },
                       },
                       rule->holder(source));
        }
    }
}

// An Ok ending, for example, is taken back under UnlessCancel and OnOk but not under OnFinish.
// Cancel gives false under every rule.
bool CopiesBack(CopyBack rule, DialogEnd end) {
    switch (rule) {
        case CopyBack::Never:
            return false;
        case CopyBack::UnlessCancel:
            return end != DialogEnd::Cancel;
        case CopyBack::OnOk:
            return end == DialogEnd::Ok;
        case CopyBack::OnFinish:
            return end == DialogEnd::Finish;
    }
    return false;
}

DialogEnd LaunchWithSettings(const SettingsLaunch& launch, Settings& settings,
                             const SettingsDialog& dialog) {
    Settings working = settings;
    // An empty dialog function counts as Cancel, so settings stays untouched.
    const DialogEnd end = dialog ? dialog(launch.title, working) : DialogEnd::Cancel;
    if (!CopiesBack(launch.copyBack, end)) return end;
    for (const std::string& section : launch.sections) CopySectionKeys(section, working, settings);
    if (launch.copyExtra) launch.copyExtra(working, settings);
    return end;
}

// The five lists are assigned whole, replacing what the target held, since CopySectionKeys does
// not carry them.
const SettingsLaunch& InterpolatorLaunch() {
    static const SettingsLaunch launch{
        "Data position interpolation",
        {"GPS_INTERPOLATOR"},
        [](const Settings& from, Settings& to) {
            to.positioning.m_aInterpAuxFiles = from.positioning.m_aInterpAuxFiles;
            to.positioning.m_aInterpAuxChannelNums = from.positioning.m_aInterpAuxChannelNums;
            to.positioning.m_aInterpAuxChannelNames = from.positioning.m_aInterpAuxChannelNames;
            to.positioning.m_aInterpAuxFilePrefixes = from.positioning.m_aInterpAuxFilePrefixes;
            to.positioning.m_aInterpAuxChannelAngles = from.positioning.m_aInterpAuxChannelAngles;
        },
        CopyBack::UnlessCancel};
    return launch;
}

// Only Finish takes the copy back; closing with Ok discards the edits. The null copyExtra is
// skipped by the test in LaunchWithSettings.
const SettingsLaunch& GpsSurveyLaunch() {
    static const SettingsLaunch launch{
        "Create GPS routes", {"GPX WIZARD"}, nullptr, CopyBack::OnFinish};
    return launch;
}

const SettingsLaunch& SimulateKvrLaunch() {
    static const SettingsLaunch launch{
        "Create KVR synthetic data set", {}, nullptr, CopyBack::Never};
    return launch;
}

}  // namespace tarvex
