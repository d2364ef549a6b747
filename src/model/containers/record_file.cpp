#include "model/containers/record_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/message_box.h"

namespace tarvex {

namespace {
constexpr std::size_t kMinimumReserve = std::size_t{1} << 20;
std::atomic<bool> g_refuseMappings{false};

// The storage failure last shown, for all record files together: the containers of a
// survey run out of room together, and one full disk or missing folder is one message,
// not one per container. Forgotten once a file gets room again, so that a later failure
// is told anew.
std::mutex g_shownMutex;
std::string g_shownFailure;

bool ShowingForTheFirstTime(const std::string& text) {
    const std::lock_guard<std::mutex> lock(g_shownMutex);
    if (g_shownFailure == text) return false;
    g_shownFailure = text;
    return true;
}

void ForgetShownFailure() {
    const std::lock_guard<std::mutex> lock(g_shownMutex);
    g_shownFailure.clear();
}
}  // namespace

void RefuseRecordFileMappings(bool refuse) { g_refuseMappings.store(refuse); }

RecordFile::~RecordFile() { Unmap(); }

void RecordFile::Unmap() {
    if (m_pMap) ::munmap(m_pMap, m_nReserved);
    m_pMap = nullptr;
}

void RecordFile::Report(const char* what, int error) {
    std::fprintf(stderr, "%s in %s: %s\n", what, m_strFolder.c_str(), std::strerror(error));
    if (m_bReported) return;
    m_bReported = true;
    const std::string text = std::string(what) + " in " + m_strFolder + ": " +
                             std::strerror(error) +
                             "\nThe records do not fit in memory and cannot be kept.";
    if (ShowingForTheFirstTime(text)) ShowMessage(text, MsgIcon::Stop, MsgButtons::Ok);
}

bool RecordFile::Create() {
    Unmap();
    m_cache.Discard();
    m_nReserved = m_nLength = 0;
    // Under an address-space limit the mappings would take the very room the limit leaves the
    // rest of the program, and a survey's files grow to take all of it: the files are then
    // read and written through the block cache instead.
    rlimit addressSpace{};
    m_bMapFailed =
        ::getrlimit(RLIMIT_AS, &addressSpace) == 0 && addressSpace.rlim_cur != RLIM_INFINITY;
    m_strFolder = TempDirectory();
    m_file = TempFile::Create("TVX", TempFile::Lifetime::DeleteOnClose);
    if (m_file.ok()) return true;
    Report("FAILED TO CREATE TEMPORARY FILE", m_file.errorNumber());
    return false;
}

bool RecordFile::Reserve(std::size_t bytes) {
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::size_t wanted = std::max({bytes, m_nReserved + m_nReserved / 2, kMinimumReserve});
    wanted = (wanted + page - 1) / page * page;
    if (::posix_fallocate(m_file.fd(), 0, static_cast<off_t>(wanted)) != 0) {
        // Short of disk: the room ahead is a luxury, the record itself is not.
        wanted = (bytes + page - 1) / page * page;
        const int error = ::posix_fallocate(m_file.fd(), 0, static_cast<off_t>(wanted));
        if (error != 0) {
            Report("FAILED TO WRITE TEMPORARY FILE", error);
            return false;
        }
    }
    ForgetShownFailure();

    if (!m_bMapFailed) {
        void* map = MAP_FAILED;
        if (!g_refuseMappings.load()) {
            map = m_pMap
                      ? ::mremap(m_pMap, m_nReserved, wanted, MREMAP_MAYMOVE)
                      : ::mmap(nullptr, wanted, PROT_READ | PROT_WRITE, MAP_SHARED, m_file.fd(), 0);
        }
        if (map == MAP_FAILED) {
            // Everything written so far is in the file already: go on without the mapping.
            Unmap();
            m_bMapFailed = true;
        } else {
            m_pMap = static_cast<unsigned char*>(map);
        }
    }
    m_nReserved = wanted;
    return true;
}

bool RecordFile::Read(std::size_t offset, void* data, std::size_t size) const {
    if (!m_file.ok() || offset + size > m_nLength) return false;
    if (m_pMap) {
        std::memcpy(data, m_pMap + offset, size);
        return true;
    }
    return m_cache.Read(m_file.fd(), offset, data, size);
}

bool RecordFile::Write(std::size_t offset, const void* data, std::size_t size) {
    if (!m_file.ok()) return false;
    const std::size_t end = offset + size;
    if (end > m_nReserved && !Reserve(end)) return false;
    errno = 0;
    if (m_pMap) {
        std::memcpy(m_pMap + offset, data, size);
    } else if (!m_cache.Write(m_file.fd(), offset, data, size)) {
        // A write that moved nothing without an error means the disk is full.
        Report("FAILED TO WRITE TEMPORARY FILE", errno ? errno : ENOSPC);
        return false;
    }
    m_nLength = std::max(m_nLength, end);
    return true;
}

}  // namespace tarvex
