// How the program's wizards and tool dialogs get the settings they work with and give them
// back: the dialog edits a working copy, and only the way it ends decides whether that
// copy's sections reach the program's settings (and so the settings file at exit).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"

namespace tarvex {

// How a dialog ended.
enum class DialogEnd { Cancel, Ok, Finish };

// When the working copy is taken back.
enum class CopyBack { Never, UnlessCancel, OnOk, OnFinish };

struct SettingsLaunch {
    std::string title;                  // the dialog's title ("" keeps its own)
    std::vector<std::string> sections;  // settings-file sections whose keys go back
    // What goes back besides those keys (the lists a section holds under numbered keys).
    std::function<void(const Settings& from, Settings& to)> copyExtra;
    CopyBack copyBack = CopyBack::Never;
};

// File > "Interpolate GPS wizard...", "GPS Survey Wizard...." and File > Utilities >
// "Simulate KVR data...".
const SettingsLaunch& InterpolatorLaunch();
const SettingsLaunch& GpsSurveyLaunch();
const SettingsLaunch& SimulateKvrLaunch();

// The dialog itself: shows with the title over the working copy and says how it ended.
using SettingsDialog = std::function<DialogEnd(const std::string& title, Settings& working)>;

// Runs the dialog over a copy of the settings and copies back as the launch says.
DialogEnd LaunchWithSettings(const SettingsLaunch& launch, Settings& settings,
                             const SettingsDialog& dialog);

// True when the launch takes the working copy back after that ending.
bool CopiesBack(CopyBack rule, DialogEnd end);

// Copies the value of every key of the settings-file section from one settings object to
// the other (not the section's lists, which are more than one key each).
void CopySectionKeys(std::string_view section, const Settings& from, Settings& to);

}  // namespace tarvex
