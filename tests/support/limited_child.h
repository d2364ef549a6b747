// Work done in a child process whose address space may be limited, so that the record
// containers really run out of memory without the test process itself doing so.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define TARVEX_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVEX_TEST_UNDER_ASAN 1
#endif
#endif

namespace tarvex::test {

// Limits this process's address space to what it takes now plus `headroom` bytes. False
// when that cannot be done (under AddressSanitizer, which reserves terabytes of shadow
// memory, it never can).
bool LimitAddressSpace(std::size_t headroom);

// Limits the size of every file this process writes to `bytes` (a write past it fails
// with EFBIG, as on a full disk) and ignores the signal such a write raises. False when
// that cannot be done.
bool LimitFileSize(std::size_t bytes);

struct ChildRun {
    bool skipped = false;  // `prepare` said this machine cannot run the case
    bool exitedCleanly = false;
    int status = 0;      // as waitpid gave it
    std::string report;  // what `body` returned
};

// Forks; the child runs `prepare` (false: skipped), then `body`, and sends back its result.
ChildRun RunInChild(const std::function<bool()>& prepare, const std::function<std::string()>& body);

// RunInChild on a "full disk": no file the child writes may grow past `bytes`
// (RLIMIT_FSIZE, with SIGXFSZ ignored so the write fails with EFBIG instead of killing it).
ChildRun RunOnFullDisk(std::size_t bytes, const std::function<std::string()>& body);

}  // namespace tarvex::test
