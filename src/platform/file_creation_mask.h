// The process's file creation mask (umask), read without changing it. The system offers no
// call that only reads it: umask() sets a new one and returns the old, and for the instant
// between setting and restoring, a file any other thread creates gets the wrong mode.
#pragma once

#include <sys/types.h>

#include <string>

namespace tarvex {

// The mask on the "Umask:" line of a /proc/<pid>/status text; `fallback` when there is none.
mode_t UmaskFromStatus(const std::string& statusText, mode_t fallback);

// This process's mask from /proc/self/status. Where the system does not report it, 022:
// new files are then readable by all and writable by their owner alone, never more open
// than the usual mask makes them.
mode_t CurrentFileCreationMask();

}  // namespace tarvex
