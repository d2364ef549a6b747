// Whether the saving path may replace an existing file. Renaming a new file over an old one
// needs only the folder's permission, so a file the user made read-only would be replaced
// as readily as any other: the saving path asks this first and refuses a write-protected
// file, as copying onto it would be refused.
#pragma once

#include <sys/types.h>

#include <vector>

namespace tarvex {

// Who the process is to the system's permission checks.
struct ProcessIdentity {
    uid_t uid = 0;              // the effective user
    std::vector<gid_t> groups;  // the effective group and every supplementary group
};

ProcessIdentity CurrentProcessIdentity();

// An existing file's mode bits and owners, as stat reports them.
struct FileOwnership {
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// True when `who` may write the file. The first class that applies decides, as for the
// system: the owner's write bit for its owner, the group's for a member of its group, the
// others' for everyone else. Root passes every permission check of the system, so its
// permission would tell nothing; for root the file's own write bits decide: a file with no
// write bit for anyone was protected on purpose and is refused, whoever runs the program.
bool MayWrite(const FileOwnership& file, const ProcessIdentity& who);

// True when `path` leads to an existing regular file this process may not write.
bool IsWriteProtected(const char* path);

// "it is write-protected": the reason every refusal gives.
extern const char* const kWriteProtectedReason;

}  // namespace tarvex
