/*
 * Reads the command line and runs the host through start-up and shut-down in a fixed order. The
 * arguments are first reduced to options; RunStartup then loads the settings, shows the main
 * window, prepares the shared run state and opens the requested files last. RunShutdown undoes the
 * running parts and saves the settings at the end. The settings, run and download state are shared
 * objects of the process, so moving a step changes what later steps see.
 */
#include "app/startup/startup.h"

#include <filesystem>
#include <system_error>

#include "app/startup/program_folder.h"
#include "app/startup/version_string.h"
#include "instruments/serial/download_run_state.h"
#include "model/document/run_session.h"
#include "platform/message_box.h"
#include "platform/pcre_dyn_wrapper.h"
#include "platform/program_identity.h"
#include "settings/positioning_settings.h"
#include "settings/shell_settings.h"

namespace tarvex {

StartupOptions ParseStartupArgs(const std::vector<std::string>& args) {
    StartupOptions options;
    // Once set it stays set: "--open a.bin --nologo" yields two files and leaves the splash on.
    bool files = false;
    for (const std::string& arg : args) {
        if (files) {
            // Made absolute here, once: the open folder, the recent files and the names the
            // downloads propose are stored from it and must not follow the working folder.
            std::error_code error;
            const std::filesystem::path whole = std::filesystem::absolute(arg, error);
            // When no absolute path can be formed, the argument is kept as given, so the file is
            // still tried.
            options.filesToOpen.push_back(error ? arg : whole.string());
        } else if (arg == "--nologo" || arg == "-nologo" || arg == "/nologo") {
            options.showSplash = false;
        } else if (arg == "--open") {
            files = true;
        }
    }
    return options;
}

// Stops at the first deciding argument: "--help --open x" asks for help, while "--open --help"
// names a file.
bool AsksForHelp(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--open") return false;  // what follows are files, whatever their names
        if (arg == "--help" || arg == "-h") return true;
    }
    return false;
}

// Keep the switches here in step with ParseStartupArgs and AsksForHelp, which do the actual
// matching.
std::string UsageText() {
    return "Usage: tarvex [--nologo] [--open FILE...]\n"
           "\n"
           "  --open FILE...  open each FILE as File > Open under \"All Files\" would; every\n"
           "                  argument after --open is a file\n"
           "  --nologo        start without the splash window (also -nologo, /nologo)\n"
           "  --help, -h      print this text and exit\n"
           "\n"
           "Environment:\n"
           "  TARVEX_INI           settings file to use instead of\n"
           "                       $XDG_CONFIG_HOME/tarvex/tarvex.ini\n"
           "  XDG_CONFIG_HOME      folder of the settings (default ~/.config)\n"
           "  HOME                 the user's folder, for the default settings folder\n"
           "  XDG_CONFIG_DIRS      its first folder may hold tarvex/tarvex.ini with the site's\n"
           "                       settings (default /etc/xdg)\n"
           "  TARVEX_DATA_DIR      folder of the program's data (tips, regexp.dat, styles,\n"
           "                       projections) instead of share/tarvex beside the program\n"
           "  TARVEX_SERIAL_PORTS  serial ports to offer, colon-separated device paths\n"
           "                       (e.g. /dev/ttyUSB0:/dev/ttyS0), in place of the ports found\n"
           "  TMPDIR               folder of temporary files (default /tmp)\n"
           "  PATH                 where gpsbabel and the other external tools are looked for,\n"
           "                       after the program's own folder\n";
}

std::string PcreMissingText() {
    return std::string("Regular expression parsing is desabled: Cannot load ") + kPcre2LibraryName;
}

bool RunStartup(IStartupHost& host, const StartupOptions& options, const std::string& dataFolder) {
    PositioningSettings& positioning = AppPositioningSettings();
    ShellSettings& shell = AppShellSettings();
    // The settings path must be formed before LoadSettings, and the shell settings are read only
    // after it, so that the stored values decide about the console and the update check.
    host.FormIniPath();
    host.CreateRecentFileList(10);
    host.RegisterTemplates();
    host.LoadSettings();
    if (shell.g_bDebugConsole) host.OpenDebugConsole();
    ParseVersionString(BuildVersionText(), RunningProgram());
    // On failure the settings are saved here and nothing after this has started: no update thread,
    // projection catalog or file.
    if (!host.CreateMainFrame(options.showSplash)) {
        host.SaveSettings();
        return false;
    }
    // The checks talk to a server that may be slow or silent: the window is up first, and
    // they answer when they are done.
    if (shell.m_nVersionCheckType != 3) {
        host.StartUpdateCheck();
        host.StartUpdateThread();
    }
    ThisRun().kindNameCounters.fill(0);
    RunningProgram().g_strProgramFolder = ProgramFolderOfProcess();
    if (!host.PcreLoaded()) {
        ShowMessage(PcreMissingText(), MsgIcon::Information);
        // Switched off before the start-up files are opened, so they already load without regular
        // expressions.
        positioning.m_bUseRegexForGps = 0;
    }
    host.LoadProjectionCatalog(dataFolder + "/proj");
    // Comes last because opening a file may rely on the settings, the window, the program folder
    // and the projection catalog.
    for (const std::string& path : options.filesToOpen) host.OpenStartupFile(path);
    return true;
}

void RunShutdown(IStartupHost& host) {
    // Empties each path but leaves the number of entries as it is.
    for (std::string& path : DownloadState().g_astrDataSetPaths) path.clear();
    host.ReleaseProjection();
    host.StopUpdateThread();
    // Saved after the update thread has been stopped and joined, so that thread is no longer
    // running while the settings are written.
    host.SaveSettings();
}

}  // namespace tarvex
