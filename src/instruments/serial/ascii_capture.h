// The ASCII / T-420 capture command: records the text an instrument sends on a serial port
// into a file (control bytes cut off), then opens the file as a survey unless the user
// only downloads. Port, speed, character format, file and idle time-out are the settings of
// [ASCII DATA SERIAL DOWNLOAD].
#pragma once

#include <functional>
#include <string>

#include "platform/progress.h"

namespace tarvex {

constexpr int kAsciiCaptureBlock = 2048;

class IAsciiCaptureUi {
public:
    virtual ~IAsciiCaptureUi() = default;
    // "Download T-420 or ASCII / STN data": on OK the settings hold the user's values;
    // false on Cancel.
    virtual bool RunSetup() = 0;
    // The serial download progress window, with its byte counter.
    virtual IProgress& StartProgress() = 0;
    virtual void HideProgress() = 0;
    virtual void EndProgress() = 0;
};

struct AsciiCaptureHooks {
    std::function<void(const std::string&)> openDocument;
};

// The bytes of a received block that are kept: everything before the first byte below 9
// (NUL to BS); the rest of the block is dropped.
std::size_t KeptTextLength(const char* block, std::size_t count);

// The command: the dialog, then the capture.
void RunAsciiDownload(IAsciiCaptureUi& ui, const AsciiCaptureHooks& hooks);
// The capture with the settings as they are.
void CaptureSerialAscii(IAsciiCaptureUi& ui, const AsciiCaptureHooks& hooks);

}  // namespace tarvex
