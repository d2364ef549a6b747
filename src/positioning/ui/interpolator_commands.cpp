#include "positioning/ui/interpolator_commands.h"

#include <wx/frame.h>

#include "gui/command_ids.h"
#include "gui/frame_commands.h"
#include "positioning/ui/gps_interpolator_wizard.h"
#include "settings/positioning_settings.h"
#include "settings/settings_handover.h"

namespace tarvex {
namespace {

// The wizard works on the launcher's copy of the settings, which takes its section back
// unless the wizard was left with Exit; the coordinate systems it offers are the program's
// own list and go back directly.
void RunInterpolatorWizard(wxFrame* frame) {
    LaunchWithSettings(InterpolatorLaunch(), AppSettings(),
                       [frame](const std::string& title, Settings& working) {
                           CGps_interpolatorDlg wizard(
                               frame, title, InterpolatorWizardValues::FromSettings(working));
                           if (!wizard.Run()) return DialogEnd::Cancel;
                           wizard.m_values.StoreIn(working);
                           AppPositioningSettings().m_aProjections = wizard.m_values.projList;
                           AppPositioningSettings().m_nLastProjection = wizard.m_values.projChoice;
                           return DialogEnd::Finish;
                       });
}

}  // namespace

void InstallInterpolatorCommands(wxFrame& frame) {
    RegisterFrameCommand(frame,
                         {cmd::kInterpolateGpsWizard,
                          {EveryWindowItem(slot::kFileWizards, "&Interpolate GPS wizard...", 0)},
                          [&frame] { RunInterpolatorWizard(&frame); }});
}

}  // namespace tarvex
