/*
 * Compares the dates of the newest released and beta versions, read from two small text files on
 * an FTP site, with the build date of the running program, and offers a download when one is
 * later. FindUpdate does the network half and returns an UpdateFindings; OfferUpdate shows the
 * dialogs; CheckForUpdate chains them on one thread, while RunCheck lets a runner put them on
 * different ones. The mode decides how far a check goes. The dates read are written back through
 * UpdateDates, where a later start-up check finds them.
 */
#include "app/update/update_check.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "app/startup/version_string.h"
#include "platform/ascii_case.h"
#include "platform/ftp/ftp_client.h"
#include "platform/ftp/ftp_result.h"
#include "platform/internet_connection.h"
#include "platform/message_box.h"
#include "platform/program_identity.h"
#include "platform/seconds_date_text.h"

namespace tarvex {
namespace {

constexpr int kStartupBudget = 80;  // about 8 s: the user is waiting for the window
constexpr int kLongBudget = 200;

// Whether the dates show a version newer than this build, by check type; false for a
// type that checks nothing.
bool NewerByType(int type, double released, double beta, double build) {
    switch (type) {
        case 0:
            return released > build || beta > build;
        case 1:
            return released > build;
        case 2:
            return beta > build;
    }
    return false;
}

// Reads the second line without a size check, so the caller must first make sure there is one;
// FindUpdate does so by demanding three lines. The fixed time places the date at midnight.
double InfoFileDate(const std::vector<std::string>& lines) {
    return DateTimeTextToSeconds(lines[1].c_str(), "00:00:00", kDateOrderMonthDayYear);
}

}  // namespace

UpdateCheckConfig UpdateCheckConfigOf(const ShellSettings& settings) {
    UpdateCheckConfig config;
    config.type = settings.m_nVersionCheckType;
    config.ftpSite = settings.m_strFtpSite;
    config.betaInfoFile = settings.m_strBetaInfoFile;
    config.releasedInfoFile = settings.m_strReleasedInfoFile;
    config.buildDate = RunningProgram().m_dBuildDate;
    config.betaBuild = RunningProgram().m_bBetaBuild != 0;
    config.versionText = BuildVersionText();
    return config;
}

// The result refers to the atomics inside settings, so settings must outlive each check that was
// given these dates, including one still running on another thread.
UpdateDates UpdateDatesOf(ShellSettings& settings) {
    return {settings.m_dReleasedDateOnFtp, settings.m_dBetaDateOnFtp};
}

UpdateCheckServices DefaultUpdateCheckServices() {
    UpdateCheckServices services;
    services.isConnected = IsInternetConnected;
    services.fetch = [](const std::string& address, std::vector<std::string>& lines) {
        int code = ftp::kOk;
        FtpFetchTextLines(address, lines, &code);
        return code;
    };
    services.open = [](const std::string& target) {
        return OpenWithDesktop(target, "Cannot download: ");
    };
    return services;
}

std::string UpdateOfferText(int mode, const std::string& version, const std::string& date,
                            bool betaOffer, const UpdateCheckConfig& config) {
    std::string text = "New program version is available!\n\nVersion " + version + " " + date;
    if (betaOffer) text += " BETA";
    text += "\n\nYour current version is:\n" + config.versionText;
    if (config.betaBuild) text += " BETA";
    text +=
        "\n\nPlease press \"Yes\" to download and install new version or\n"
        "press \"No\" to check it later";
    if (mode != kStartupCheck) text += "\n\n!!! WARNING: \"YES\" TERMINATES CURRENT TARVEX !!!";
    return text;
}

// An early return with an empty failure means there is nothing to offer; with a failure text it
// means the question stayed open. The dates argument is passed by value but holds references, so
// the assignments further down reach the stored values.
UpdateFindings FindUpdate(int mode, const UpdateCheckConfig& config, UpdateDates dates,
                          const UpdateCheckServices& services) {
    UpdateFindings found;
    // Without a site there is nobody to ask.
    if (config.ftpSite.empty() || !services.isConnected(config.ftpSite)) return found;
    SetFtpTimeout(mode == kStartupCheck ? kStartupBudget : kLongBudget);
    double released = dates.released;
    double beta = dates.beta;
    const double build = config.buildDate;
    // The background check skips the type test, so it refreshes both dates whatever type is set, 3
    // included.
    if (mode != kBackgroundCheck) {
        if (config.type < 0 || config.type > 2) return found;  // "never", or a type of no meaning
        // At start-up only a newer version already seen in the background is confirmed:
        // otherwise the start-up makes no traffic at all.
        if (mode == kStartupCheck && !NewerByType(config.type, released, beta, build)) return found;
    }

    std::vector<std::string> betaInfo, releasedInfo;
    // Both files are needed: once one cannot be had the other is not asked for, so a
    // server that never answers costs one time-out, not two.
    const std::pair<std::string, std::vector<std::string>*> files[] = {
        {config.ftpSite + config.betaInfoFile, &betaInfo},
        {config.ftpSite + config.releasedInfoFile, &releasedInfo},
    };
    for (const auto& [address, lines] : files) {
        if (const int code = services.fetch(address, *lines); code != 0) {
            found.failure = UpdateSiteFailureText(address, code);
            return found;
        }
    }
    for (const auto& [address, lines] : files) {
        if (lines->size() < 3) {
            found.failure = ShortVersionFileText(address, lines->size());
            return found;
        }
    }
    for (int i = 0; i < 3; ++i) std::fprintf(stderr, "%s\n", betaInfo[i].c_str());
    released = InfoFileDate(releasedInfo);
    beta = InfoFileDate(betaInfo);
    // Stored only after both files have been fetched and found long enough, so a failed check
    // leaves the earlier dates in place for the next start-up.
    dates.released = released;
    dates.beta = beta;
    if (mode == kBackgroundCheck) return found;

    if (!NewerByType(config.type, released, beta, build)) return found;
    // For type 0 the later of the two wins, and a tie goes to the beta: released 110 and beta 120
    // offer the beta, 120 and 110 the release. The winner is newer than the build, since
    // NewerByType found at least one that is.
    found.betaOffer = config.type == 2 || (config.type == 0 && !(released > beta));
    const std::vector<std::string>& offer = found.betaOffer ? betaInfo : releasedInfo;
    if (offer[2].empty()) return found;
    found.offer = true;
    found.version = offer[0];
    found.date = offer[1];
    found.address = offer[2];
    return found;
}

bool IsDownloadAddress(const std::string& address) {
    for (const char* scheme : {"http://", "https://", "ftp://"}) {
        const std::size_t n = std::strlen(scheme);
        if (address.size() > n && AsciiLower(address.substr(0, n)) == scheme) return true;
    }
    return false;
}

std::string UpdateSiteFailureText(const std::string& address, int code) {
    const std::string what = ftp::ServerUnreached(code)
                                 ? "The update site could not be reached"
                                 : "A version file on the update site could not be read";
    return what + ", so it is not known whether a new version is available.\n\n" + address + ": " +
           ftp::ResultText(code) + ".";
}

std::string ShortVersionFileText(const std::string& address, std::size_t lines) {
    return "A version file on the update site could not be read, so it is not known whether a new "
           "version is "
           "available.\n\n" +
           address + ": it has " + std::to_string(lines) + (lines == 1 ? " line" : " lines") +
           " where a version file has three (the version, its date and the download address).";
}

std::string RefusedDownloadText(const std::string& address) {
    return "Cannot download: the version file gives \"" + address +
           "\" as the download address, which is not an http, https or ftp address.\n"
           "It has not been opened.";
}

int OfferUpdate(int mode, const UpdateFindings& found, const UpdateCheckConfig& config,
                const UpdateCheckServices& services) {
    if (mode == kBackgroundCheck || !found.offer) return 0;
    const MsgAnswer answer =
        ShowMessage(UpdateOfferText(mode, found.version, found.date, found.betaOffer, config),
                    MsgIcon::Information, MsgButtons::YesNo,
                    mode == kStartupCheck ? MsgAnswer::Yes : MsgAnswer::No);
    // A declined manual offer still returns 1, because OnCheckForUpdates takes 0 as its cue to say
    // that there is no new version.
    if (answer != MsgAnswer::Yes) return mode == kStartupCheck ? 0 : 1;
    // The address comes from a file on a server: only a web or FTP address goes to the
    // desktop's opener, which would as readily run a program or open a local file.
    if (!IsDownloadAddress(found.address)) {
        ShowMessage(RefusedDownloadText(found.address), MsgIcon::Warning);
        // Same values as for a declined offer: the refusal has just been shown, so a manual check
        // must not follow it with the no-new-version message.
        return mode == kStartupCheck ? 0 : 1;
    }
    const DesktopOpenResult opened = services.open(found.address);
    if (!opened.failureText.empty()) ShowMessage(opened.failureText);
    // The running program makes way for the installer: the normal way out, so that open
    // surveys get their save question and the settings are written.
    if (services.closeMainFrame) services.closeMainFrame();
    return 1;
}

int CheckForUpdate(int mode, const UpdateCheckConfig& config, UpdateDates dates,
                   const UpdateCheckServices& services) {
    // The wait cursor is for the user-interface thread only: never in the background.
    const bool showBusy = mode != kBackgroundCheck && services.waitCursor;
    if (showBusy) services.waitCursor(true);
    const UpdateFindings found = FindUpdate(mode, config, dates, services);
    if (showBusy) services.waitCursor(false);
    return OfferUpdate(mode, found, config, services);
}

namespace {

// With no runner set, find and then finish run to their end before this returns; a runner may call
// them later, so what they capture must be copies or outlive them.
void RunCheck(const UpdateCheckServices& services, std::function<UpdateFindings()> find,
              std::function<void(const UpdateFindings&)> finish) {
    if (services.run)
        services.run(std::move(find), std::move(finish));
    else
        finish(find());
}

}  // namespace

void OnCheckForUpdates(ShellSettings& settings, const UpdateCheckServices& services) {
    ParseVersionString(BuildVersionText(), RunningProgram());
    if (settings.m_nVersionCheckType == 3) return;
    const UpdateCheckConfig config = UpdateCheckConfigOf(settings);
    // FindUpdate makes this test and the next one too, but answers both with empty findings, which
    // would be shown as no new version; testing here gives the user the real reason.
    if (config.ftpSite.empty()) {
        ShowMessage(kNoUpdateSiteText, MsgIcon::Information);
        return;
    }
    if (!services.isConnected(config.ftpSite)) {
        ShowMessage(kNoInternetText, MsgIcon::Information);
        return;
    }
    const UpdateDates dates = UpdateDatesOf(settings);
    // Config and services are captured by value so that they survive this function's return.
    RunCheck(
        services,
        [config, dates, services] { return FindUpdate(kManualCheck, config, dates, services); },
        [config, services](const UpdateFindings& found) {
            // A check that could not tell says why; "no new version" only when it could.
            if (!found.failure.empty())
                ShowMessage(found.failure, MsgIcon::Warning);
            else if (OfferUpdate(kManualCheck, found, config, services) == 0)
                ShowMessage(kNoNewVersionText, MsgIcon::Information);
        });
}

// A failure text in the findings is dropped here, as is OfferUpdate's result, so a start-up check
// that finds nothing or cannot reach the site stays silent.
void StartStartupCheck(const UpdateCheckConfig& config, UpdateDates dates,
                       const UpdateCheckServices& services) {
    RunCheck(
        services,
        [config, dates, services] { return FindUpdate(kStartupCheck, config, dates, services); },
        [config, services](const UpdateFindings& found) {
            OfferUpdate(kStartupCheck, found, config, services);
        });
}

}  // namespace tarvex
