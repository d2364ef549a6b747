/*
 * Puts a pipe in place of fd 2 and reads it on a thread, which copies the raw bytes to the saved
 * descriptor and cuts them into lines for the sink. Stop must not be called from the sink, since
 * the reader would then join itself.
 */
#include "platform/stderr_capture.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tarvex {
namespace {

// A write may take only part of the data, so the loop goes on with the rest; an error other than
// EINTR drops what is left.
void WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

}  // namespace

bool StderrCapture::Start(LineSink sink) {
    if (running()) return true;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    // Text still buffered must reach the old stderr before fd 2 changes.
    std::fflush(stderr);
    m_savedStderr = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
    if (m_savedStderr < 0 || ::dup2(ends[1], 2) < 0) {
        if (m_savedStderr >= 0) ::close(m_savedStderr);
        m_savedStderr = -1;
        ::close(ends[0]);
        ::close(ends[1]);
        return false;
    }
    ::close(ends[1]);  // fd 2 is now the only write end
    m_readEnd = ends[0];
    m_sink = std::move(sink);
    m_stop = false;
    m_reader = std::thread([this] { ReadLines(); });
    return true;
}

void StderrCapture::Stop() {
    if (!running()) return;
    std::fflush(stderr);
    // Programs started meanwhile may still hold the pipe's write end, so the reader is not
    // waited for by end of file but told to stop once nothing more is waiting.
    ::dup2(m_savedStderr, 2);
    m_stop = true;
    // The reader uses both descriptors until it ends, so they are closed only after the join.
    m_reader.join();
    ::close(m_readEnd);
    ::close(m_savedStderr);
    m_readEnd = m_savedStderr = -1;
}

void StderrCapture::ReadLines() {
    std::string pending;
    char buffer[4096];
    for (;;) {
        pollfd waiting{m_readEnd, POLLIN, 0};
        // The timeout lets an idle reader notice m_stop after at most about 100 ms; waiting data
        // makes poll return above 0 and is read first.
        const int ready = ::poll(&waiting, 1, 100);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            if (m_stop) break;
            continue;
        }
        const ssize_t n = ::read(m_readEnd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        WriteAll(m_savedStderr, buffer, static_cast<std::size_t>(n));
        pending.append(buffer, static_cast<std::size_t>(n));
        std::size_t end;
        // A line may span reads: "ab" followed by "c", a newline and "d" passes on "abc" and keeps
        // "d" pending.
        while ((end = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, end);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            pending.erase(0, end + 1);
            if (m_sink) m_sink(line);
        }
    }
    if (!pending.empty() && m_sink) m_sink(pending);
}

}  // namespace tarvex
