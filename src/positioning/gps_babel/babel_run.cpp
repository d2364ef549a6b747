#include "positioning/gps_babel/babel_run.h"

#include <cstdio>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/child_process.h"
#include "platform/message_box.h"
#include "positioning/gps_babel/babel_output.h"
#include "positioning/gps_babel/nmea_dates.h"

namespace tarvex {
namespace {

constexpr int kWaitStepMs = 100;

bool ReadsNmea(const GpsBabelJob& job) { return job.format.rfind("nmea", 0) == 0; }

// Why an NMEA log gave the converter no point, when its sentences tell: times without a
// date, or no valid fix. Empty for other tracks.
std::string WhyNoPoint(const GpsBabelJob& job) {
    if (!ReadsNmea(job)) return {};
    const std::string undated = NmeaTimesWithoutDateText(job.source);
    return undated.empty() ? NmeaWithoutValidFixText(job.source) : undated;
}

}  // namespace

std::string BabelSizeText(std::uintmax_t size) {
    char text[64];
    if (size < 1024)
        std::snprintf(text, sizeof text, "%d bytes", static_cast<int>(size));
    else if (size < 1048576)
        std::snprintf(text, sizeof text, "%.0f Kbytes", static_cast<double>(size) / 1024.0);
    else
        std::snprintf(text, sizeof text, "%.0f Mbytes", static_cast<double>(size) / 1048576.0);
    return text;
}

int RunGpsBabel(const GpsBabelJob& job, const BabelProgress& progress,
                const std::vector<std::string>& extraEnvironment) {
    // The converter writes a new file beside the output, which replaces the output only
    // when the run is judged usable: a failed run leaves what an earlier one wrote, and a
    // run that writes nothing is judged by its own empty file, not by an earlier output.
    AtomicFile converted(job.output);
    // The track file read is never replaced by what the converter makes of it.
    if (!converted.OpenUnlessSameAs(job.source)) {
        ShowMessage(converted.errorText(), MsgIcon::Stop);
        return 0;
    }
    GpsBabelJob run = job;
    run.output = converted.tempPath().string();
    ChildProcess child;
    if (!child.Start(run.converter, GpsBabelArguments(run), extraEnvironment)) {
        // Nothing ran, so the output says nothing about the track: one message is enough.
        ShowMessage(kBabelStartFailedText, MsgIcon::Stop);
        return 0;
    }
    bool cancelled = false;
    int position = 0;
    std::error_code ec;
    while (!child.WaitStep(kWaitStepMs)) {
        const std::uintmax_t size = std::filesystem::file_size(run.output, ec);
        if (progress && progress(position, BabelSizeText(ec ? 0 : size)) != 0) {
            cancelled = true;
            child.Terminate();
            break;
        }
        position = position >= 100 ? 0 : position + 10;
    }

    if (!std::filesystem::is_regular_file(run.output, ec)) {
        ShowMessage(kBabelNoOutputText, MsgIcon::Stop);
        return 0;
    }
    if (std::filesystem::file_size(run.output, ec) < kBabelMinimumOutput || ec) {
        // A log of times without a date, or without a valid fix, gives no point at all: say
        // so rather than blame the track's kind.
        const std::string why = WhyNoPoint(job);
        ShowMessage(why.empty() ? kBabelTooSmallText : why, MsgIcon::Stop);
        return 0;
    }
    if (!child.output().empty()) {
        ShowMessage(kBabelFailedText + child.output(), MsgIcon::Stop);
        return 0;
    }
    if (!converted.Commit()) {
        ShowMessage(converted.errorText(), MsgIcon::Stop);
        return 0;
    }
    // The converter dates an RMC sentence of 1998 in 2098: its points go back to the years
    // the program reads such a date in.
    if (ReadsNmea(job) &&
        !MoveYearsBackACentury(job.output, NmeaYearsReadInTheWrongCentury(job.source))) {
        ShowMessage(kBabelCannotOpenText, MsgIcon::Stop);
        return 0;
    }
    ShowMessage(cancelled ? kBabelCancelledText : kBabelSuccessText, MsgIcon::Information);
    return 1;
}

}  // namespace tarvex
