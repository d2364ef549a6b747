#include "positioning/ui/gps_time_commands.h"

#include <ctime>

#include <wx/frame.h>

#include "gui/command_ids.h"
#include "gui/frame_commands.h"
#include "platform/app_pcre.h"
#include "positioning/base_gps_wizard_launch.h"
#include "positioning/ui/gps_base_wizard.h"

namespace tarvex {
namespace {

// The wizard works on the launcher's copy of the settings, which takes everything back only
// on Finish; "Restore defaults" of its pattern list resets the program's table at once.
void RunBaseGpsWizard(wxFrame* frame) {
    const std::time_t now = std::time(nullptr);
    LaunchBaseGpsWizard(
        AppSettings(), AppPcre().IsLoaded(), now,
        [frame, now](const std::string&, Settings& working, std::time_t& startDate) {
            GpsBaseWizardValues values = GpsBaseWizardValues::FromSettings(working);
            std::tm start{};
            if (localtime_r(&startDate, &start)) {
                values.year = start.tm_year + 1900;
                values.month = start.tm_mon + 1;
                values.day = start.tm_mday;
            }
            CGpsBaseWizard wizard(frame, values, AppSettings());
            if (!wizard.Run()) return DialogEnd::Cancel;
            wizard.m_values.StoreIn(working);
            startDate = BaseWizardStartDate(wizard.m_values.year, wizard.m_values.month,
                                            wizard.m_values.day, now);
            return DialogEnd::Finish;
        });
}

}  // namespace

void InstallGpsTimeCommands(wxFrame& frame) {
    RegisterFrameCommand(frame,
                         {cmd::kBaseGpsWizard,
                          {EveryWindowItem(slot::kFileWizards, "Base station GPS wizard...", 2)},
                          [&frame] { RunBaseGpsWizard(&frame); }});
}

}  // namespace tarvex
