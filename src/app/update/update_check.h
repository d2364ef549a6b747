// Whether a newer version of the program has been published, and the offer to download
// it. Three callers: the check at start-up (mode 0), Help > "Check for updates..." (mode 1)
// and the background thread (mode 2), which only refreshes the two stored dates so that
// the next start-up can act on them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/desktop_opener.h"
#include "settings/shell_settings.h"

namespace tarvex {

enum UpdateCheckMode : int { kStartupCheck = 0, kManualCheck = 1, kBackgroundCheck = 2 };

// What a check reads, copied from the settings so that the background thread shares no
// text with the user-interface thread; only the two dates are shared, and they are atomic.
struct UpdateCheckConfig {
    int type = 0;  // m_nVersionCheckType: 0 both, 1 released, 2 betas, 3 never
    std::string ftpSite;
    std::string betaInfoFile;
    std::string releasedInfoFile;
    double buildDate = 0.0;
    bool betaBuild = false;
    std::string versionText;  // "Version 5.04 01/23/2017"
};
UpdateCheckConfig UpdateCheckConfigOf(const ShellSettings& settings);

// Where the dates of the newest versions seen are kept (the settings' two atomics).
struct UpdateDates {
    AtomicDouble& released;
    AtomicDouble& beta;
};
UpdateDates UpdateDatesOf(ShellSettings& settings);

// What the network half of a check found: a newer version to offer, or nothing.
struct UpdateFindings {
    bool offer = false;
    bool betaOffer = false;
    std::string version, date, address;  // the offered version file's three lines
    // Why the check could not tell whether a newer version exists (the site not reached, a
    // version file not read); empty when it could. Only the manual check says it.
    std::string failure;
};

// Runs find (network work, no user interface) and hands what it found to finish on the
// user-interface thread. Unset: both at once on the caller's thread.
using UpdateCheckRunner = std::function<void(std::function<UpdateFindings()> find,
                                             std::function<void(const UpdateFindings&)> finish)>;

// What a check needs from outside; every member has a working default except the two
// user-interface hooks, which only modes 0 and 1 call, on the user-interface thread.
struct UpdateCheckServices {
    std::function<bool(const std::string& ftpSite)> isConnected;
    // The lines of one version file: 0, or why not (a code of platform/ftp/ftp_result.h).
    std::function<int(const std::string& address, std::vector<std::string>& lines)> fetch;
    std::function<DesktopOpenResult(const std::string& target)> open;
    std::function<void(bool busy)> waitCursor;
    std::function<void()> closeMainFrame;  // after the user took a download
    UpdateCheckRunner run;
};
UpdateCheckServices DefaultUpdateCheckServices();

// The network half: fetches the version files when the mode calls for it and keeps their
// dates. Shows nothing, so it may run on any thread; mode 2 stops there.
UpdateFindings FindUpdate(int mode, const UpdateCheckConfig& config, UpdateDates dates,
                          const UpdateCheckServices& services);

// The user-interface half: the offer and, when taken, the download handed to the desktop
// (only an http, https or ftp address; any other is refused with a message) and the main
// window asked to close the normal way. Returns as CheckForUpdate.
int OfferUpdate(int mode, const UpdateFindings& found, const UpdateCheckConfig& config,
                const UpdateCheckServices& services);

// Both halves on the caller's thread. Mode 0: 1 when the user took the download, else 0.
// Mode 1: 1 when an offer was shown (declined, or taken), else 0. Mode 2: always 0; it
// never shows anything.
int CheckForUpdate(int mode, const UpdateCheckConfig& config, UpdateDates dates,
                   const UpdateCheckServices& services);

// The manual command: says when no site is set, there is no connection or no newer version.
// The check itself goes through services.run.
void OnCheckForUpdates(ShellSettings& settings, const UpdateCheckServices& services);

// The start-up check (mode 0) through services.run: it never holds up the main window,
// which closes the normal way when the user takes the download.
void StartStartupCheck(const UpdateCheckConfig& config, UpdateDates dates,
                       const UpdateCheckServices& services);

// Whether a download address may go to the desktop's opener: http, https and ftp only
// (a file, a program or a script address is never opened from a version file).
bool IsDownloadAddress(const std::string& address);

// The question of the offer.
std::string UpdateOfferText(int mode, const std::string& version, const std::string& date,
                            bool betaOffer, const UpdateCheckConfig& config);

inline constexpr const char* kNoInternetText =
    "NO INTERNET CONNECTION DETECTED!\n\nPlease connect your PC to the Internet and check again!";
inline constexpr const char* kNoNewVersionText =
    "NO NEW VERSION IS AVALIABLE\nPLEASE CHECK AGAIN LATER!";
inline constexpr const char* kNoUpdateSiteText =
    "No update site is set, so there is nothing to check.\n\n"
    "Name one as \"FTP site\" in the [Update check data] section of the settings file.";
// The manual check's answer when a version file could not be had: what failed and why.
std::string UpdateSiteFailureText(const std::string& address, int code);
std::string ShortVersionFileText(const std::string& address, std::size_t lines);
// The refusal of a download address that is not http, https or ftp.
std::string RefusedDownloadText(const std::string& address);

}  // namespace tarvex
