#include "app/startup/startup.h"

#include "app/settings.h"
#include "app/startup/program_folder.h"
#include "app/startup/version_string.h"
#include "model/document/open_context.h"
#include "model/pcre_dyn_wrapper.h"
#include "platform/message_box.h"

namespace tarvex {

StartupOptions ParseStartupArgs(const std::vector<std::string>& args) {
    StartupOptions options;
    bool files = false;
    for (const std::string& arg : args) {
        if (files) {
            options.filesToOpen.push_back(arg);
        } else if (arg == "--nologo" || arg == "-nologo" || arg == "/nologo") {
            options.showSplash = false;
        } else if (arg == "--open") {
            files = true;
        }
    }
    return options;
}

std::string PcreMissingText() {
    return std::string("Regular expression parsing is desabled: Cannot load ") + kPcre2LibraryName;
}

bool RunStartup(IStartupHost& host, const StartupOptions& options, const std::string& dataFolder) {
    Settings& settings = AppSettings();
    host.FormIniPath();
    host.CreateRecentFileList(10);
    host.RegisterTemplates();
    host.LoadSettings();
    if (settings.g_bDebugConsole) host.OpenDebugConsole();
    ParseVersionString(BuildVersionText(), settings);
    if (!host.CreateMainFrame(options.showSplash)) {
        host.SaveSettings();
        return false;
    }
    // The checks talk to a server that may be slow or silent: the window is up first, and
    // they answer when they are done.
    if (settings.m_nVersionCheckType != 3) {
        host.StartUpdateCheck();
        host.StartUpdateThread();
    }
    OpenState().g_anKindNameCounters.fill(0);
    settings.g_strProgramFolder = ProgramFolderOfProcess();
    if (!host.PcreLoaded()) {
        ShowMessage(PcreMissingText(), MsgIcon::Information);
        settings.m_bUseRegexForGps = 0;
    }
    host.LoadProjectionCatalog(dataFolder + "/proj");
    for (const std::string& path : options.filesToOpen) host.OpenStartupFile(path);
    return true;
}

void RunShutdown(IStartupHost& host) {
    Settings& settings = AppSettings();
    for (std::string& path : settings.g_astrDataSetPaths) path.clear();
    host.ReleaseProjection();
    host.StopUpdateThread();
    host.SaveSettings();
}

}  // namespace tarvex
