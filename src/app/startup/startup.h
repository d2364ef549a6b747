// Start-up and shut-down of the desktop program, in their fixed order, over a host that
// does each step (the wx application, or a test's recorder).
#pragma once

#include <string>
#include <vector>

namespace tarvex {

struct StartupOptions {
    bool showSplash = true;
    std::vector<std::string> filesToOpen;  // --open FILE...: the desktop's open request
};

// "--nologo", "-nologo" and "/nologo" switch the splash off; "--open" takes every later
// argument as a file. Anything else, bare file names included, is ignored.
StartupOptions ParseStartupArgs(const std::vector<std::string>& args);

// "--help" or "-h" before any "--open": the program prints UsageText() and ends without a
// window (it needs no display for that).
bool AsksForHelp(const std::vector<std::string>& args);
// The switches and the environment variables the program reads.
std::string UsageText();

class IStartupHost {
public:
    virtual ~IStartupHost() = default;
    virtual void FormIniPath() = 0;
    virtual void CreateRecentFileList(int entries) = 0;
    virtual void RegisterTemplates() = 0;
    virtual void LoadSettings() = 0;
    virtual void OpenDebugConsole() = 0;
    // The start-up update check (mode 0), started once the main window shows; it never
    // holds the window up, and a taken download closes the window the normal way.
    virtual void StartUpdateCheck() = 0;
    virtual void StartUpdateThread() = 0;
    virtual bool CreateMainFrame(bool showSplash) = 0;  // shown maximised
    virtual bool PcreLoaded() = 0;
    virtual void LoadProjectionCatalog(const std::string& projFolder) = 0;
    virtual void OpenStartupFile(const std::string& path) = 0;  // through the open dispatch
    // Shut-down.
    virtual void ReleaseProjection() = 0;
    virtual void StopUpdateThread() = 0;  // stops and joins
    virtual void SaveSettings() = 0;
};

// False when the program must end before the main window: the settings have been saved
// already on that path.
bool RunStartup(IStartupHost& host, const StartupOptions& options, const std::string& dataFolder);

void RunShutdown(IStartupHost& host);

// "Regular expression parsing is desabled: Cannot load <library>".
std::string PcreMissingText();

}  // namespace tarvex
