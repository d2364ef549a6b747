#include "platform/output_file_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "platform/open_document_files.h"
#include "platform/write_permission.h"

namespace tarvex {

namespace {

const char* const kWriteProtectedText = "This file is write-protected.\n";

// Why the saving path could not write `name` (0 when it could), asked of the file system
// without creating or removing anything: the save writes a new file in the folder of the
// file the name leads to (a link is written through and stays) and moves it over that file.
int WhyNotWritable(const std::string& name) {
    const std::filesystem::path file = FollowLinks(name);
    struct stat st;
    if (::stat(file.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return EISDIR;
    } else if (errno != ENOENT) {
        return errno;
    }
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (::stat(folder.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return errno;
    return 0;
}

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

std::string OutputRefusedBeforeAsking(const std::string& name, const void* saving) {
    if (IsWriteProtected(name.c_str())) return "File " + name + "\n\n" + kWriteProtectedText;
    return OpenDocumentClash(name, saving);
}

bool ConfirmOutputFile(const std::string& name, bool confirmed, OutputReasons reasons,
                       const void* saving) {
    // Refused before the question: the save would not replace it.
    if (const std::string refusal = OutputRefusedBeforeAsking(name, saving); !refusal.empty()) {
        ShowMessage(refusal, MsgIcon::Warning);
        return false;
    }
    if (!confirmed && ::access(name.c_str(), F_OK) == 0) {
        const MsgAnswer answer =
            ShowMessage(name + "\n" + "This file already exists\n\nReplace existing file?",
                        MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No);
        if (answer != MsgAnswer::Yes) return false;
    }
    if (const int err = WhyNotWritable(name); err != 0) {
        ShowMessage("File " + name + "\n\n" + OutputFileErrorReason(err, reasons),
                    MsgIcon::Warning);
        return false;
    }
    return true;
}

}  // namespace tarvex
