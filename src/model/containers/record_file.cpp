#include "model/containers/record_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/message_box.h"

namespace tarvex {

bool RecordFile::Create() {
    m_file = TempFile::Create("TVX", TempFile::Lifetime::DeleteOnClose);
    if (m_file.ok()) return true;
    std::fprintf(stderr, "%s\n", m_file.errorText().c_str());
    ShowMessage("FAILED TO CREATE TEMPORARY FILE", MsgIcon::Stop, MsgButtons::Ok);
    return false;
}

bool RecordFile::Read(std::size_t offset, void* data, std::size_t size) const {
    if (!m_file.ok()) return false;
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = ::pread(m_file.fd(), bytes, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        offset += static_cast<std::size_t>(n);
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool RecordFile::Write(std::size_t offset, const void* data, std::size_t size) {
    if (!m_file.ok()) return false;
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::pwrite(m_file.fd(), bytes, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        offset += static_cast<std::size_t>(n);
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace tarvex
