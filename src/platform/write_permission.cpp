/*
 * Compares a file's mode bits and owners with the process's effective ids, without trying to open
 * the file. IsWriteProtected collects both sides, and MayWrite decides from them without a system
 * call.
 */
#include "platform/write_permission.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace tarvex {

const char* const kWriteProtectedReason = "it is write-protected";

ProcessIdentity CurrentProcessIdentity() {
    ProcessIdentity who;
    who.uid = ::geteuid();
    who.groups.push_back(::getegid());
    // A size of 0 only asks how many supplementary groups there are. If either call fails, the
    // effective group alone remains.
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> more(static_cast<std::size_t>(count));
        const int got = ::getgroups(count, more.data());
        if (got > 0) who.groups.insert(who.groups.end(), more.begin(), more.begin() + got);
    }
    return who;
}

bool MayWrite(const FileOwnership& file, const ProcessIdentity& who) {
    if (who.uid == 0) return (file.mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    // The owner's answer is final: mode 0060 refuses its owner even when the group could write.
    if (who.uid == file.owner) return (file.mode & S_IWUSR) != 0;
    if (std::find(who.groups.begin(), who.groups.end(), file.group) != who.groups.end())
        return (file.mode & S_IWGRP) != 0;
    return (file.mode & S_IWOTH) != 0;
}

bool IsWriteProtected(const char* path) {
    struct stat file;
    return ::stat(path, &file) == 0 && S_ISREG(file.st_mode) &&
           !MayWrite({file.st_mode, file.st_uid, file.st_gid}, CurrentProcessIdentity());
}

}  // namespace tarvex
