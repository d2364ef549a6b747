#include "instruments/serial/data_set_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/message_box.h"

namespace tarvex {

std::string CreateFailureReason(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return "The path does not exist.\nMake sure that the correct path is given.";
        case EACCES:
        case EPERM:
        case EROFS:
            return "This file cannot be accessed.\nMake sure that you have security privileges "
                   "on the network drive.";
        case ENOSPC: return "The Disk is full.\n";
        case EBUSY:
        case ETXTBSY: return "";
        default: return "Cannot create this file.\n";
    }
}

bool CheckDataSetFiles(const std::array<int, kDataSetCount>& selected,
                       const std::array<std::string, kDataSetCount>& paths,
                       const std::array<int, kDataSetCount>& browsed) {
    for (int i = 0; i < kDataSetCount; ++i) {
        for (int j = i + 1; j < kDataSetCount; ++j) {
            if (selected[i] && selected[j] && paths[i] == paths[j]) {
                ShowMessage("File " + paths[i] + "\n" + "is defined more than once.\n",
                            MsgIcon::Warning);
                return false;
            }
        }
    }
    for (int i = 0; i < kDataSetCount; ++i) {
        if (!selected[i]) continue;
        const std::string& path = paths[i];
        struct stat st {};
        if (!browsed[i] && ::stat(path.c_str(), &st) == 0) {
            if (ShowMessage(path + "\n" + "This file already exists\n\nReplace existing file?",
                            MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
                return false;
        }
        // Created if missing, contents kept: only the right to write is proved here.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            ShowMessage("File " + path + "\n\n" + CreateFailureReason(errno), MsgIcon::Warning);
            return false;
        }
        ::close(fd);
    }
    return true;
}

}  // namespace tarvex
