#include "platform/output_file_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/message_box.h"
#include "platform/write_permission.h"

namespace tarvex {

namespace {
const char* const kWriteProtectedText = "This file is write-protected.\n";
}  // namespace

std::string OutputFileErrorReason(int err, OutputReasons reasons) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            return "The path does not exist.\nMake sure that the correct path is given.";
        case EACCES:
        case EPERM:
        case EROFS:
            return "This file cannot be accessed.\nMake sure that you have security privileges "
                   "on the network drive.";
        case ENOSPC:
        case EDQUOT:
            return "The Disk is full.\n";
        case 0:
            return "";
        case EBUSY:
        case ETXTBSY:
            return reasons == OutputReasons::MultiChannel ? "Cannot create this file.\n" : "";
        default:
            return "Cannot create this file.\n";
    }
}

bool ConfirmOutputFile(const std::string& name, bool confirmed, OutputReasons reasons) {
    // Refused before the question: the save would not replace it.
    if (IsWriteProtected(name.c_str())) {
        ShowMessage("File " + name + "\n\n" + kWriteProtectedText, MsgIcon::Warning);
        return false;
    }
    if (!confirmed && ::access(name.c_str(), F_OK) == 0) {
        const MsgAnswer answer =
            ShowMessage(name + "\n" + "This file already exists\n\nReplace existing file?",
                        MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No);
        if (answer != MsgAnswer::Yes) return false;
    }
    const bool existed = ::access(name.c_str(), F_OK) == 0;
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int err = errno;
        ShowMessage("File " + name + "\n\n" + OutputFileErrorReason(err, reasons),
                    MsgIcon::Warning);
        return false;
    }
    ::close(fd);
    // The export writes its file whole when it is done; an export cancelled before then
    // leaves no empty file behind.
    if (!existed) ::unlink(name.c_str());
    return true;
}

}  // namespace tarvex
