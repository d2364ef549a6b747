#include "positioning/gps_babel/babel_run.h"

#include <cstdio>
#include <filesystem>

#include "platform/child_process.h"
#include "platform/message_box.h"

namespace tarvex {
namespace {

constexpr int kWaitStepMs = 100;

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
    // A run that writes nothing must not be judged by what an earlier run left.
    std::FILE* stale = std::fopen(job.output.c_str(), "wb");
    if (stale) std::fclose(stale);
    ChildProcess child;
    if (!child.Start(job.converter, GpsBabelArguments(job), extraEnvironment)) {
        // Nothing ran, so the output says nothing about the track: one message is enough.
        ShowMessage(kBabelStartFailedText, MsgIcon::Stop);
        return 0;
    }
    bool cancelled = false;
    int position = 0;
    while (!child.WaitStep(kWaitStepMs)) {
        if (progress && progress(position, "") != 0) {
            cancelled = true;
            child.Terminate();
            break;
        }
        position = position >= 100 ? 0 : position + 10;
    }

    std::error_code ec;
    if (!std::filesystem::is_regular_file(job.output, ec)) {
        ShowMessage(kBabelNoOutputText, MsgIcon::Stop);
        return 0;
    }
    if (std::filesystem::file_size(job.output, ec) < kBabelMinimumOutput || ec) {
        ShowMessage(kBabelTooSmallText, MsgIcon::Stop);
        return 0;
    }
    if (!child.output().empty()) {
        ShowMessage(kBabelFailedText + child.output(), MsgIcon::Stop);
        return 0;
    }
    ShowMessage(cancelled ? kBabelCancelledText : kBabelSuccessText, MsgIcon::Information);
    return 1;
}

}  // namespace tarvex
