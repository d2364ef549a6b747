/*
 * Carries FTP traffic over non-blocking IPv4 sockets, with waits cut into short steps that each
 * spend from the download's budget. A connection gets its socket either from Connect or from
 * Listen followed by Accept. Replies pass from FillBuffer into m_pending, from which ReadLine cuts
 * lines and ReadReply joins them into one reply, while Receive reads file data straight from the
 * socket. Failures come back as codes of ftp_result.h, and Close resets sockets and buffered text
 * alike.
 */
#include "platform/ftp/ftp_connection.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/ftp/ftp_result.h"

namespace tarvex {
namespace {

constexpr int kSocketBufferBytes = 32768;
constexpr std::size_t kControlChunk = 1024;
constexpr int kReceiveSteps = 300;  // 30 s for a reply or a data chunk
constexpr int kSendSteps = 1200;    // 120 s until the socket takes a command
constexpr int kAttemptSteps = 3;    // one 300 ms try of the greeting or the final reply
constexpr std::size_t kMaxReplyBytes = 64 * 1024;

// Non-blocking, so that waiting happens in WaitFor, where the budget counts, and close-on-exec, so
// that programs started meanwhile do not inherit the socket.
int NewSocket() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &kSocketBufferBytes, sizeof kSocketBufferBytes);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kSocketBufferBytes, sizeof kSocketBufferBytes);
    return fd;
}

bool IsReplyCode(const std::string& line) {
    return line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0])) &&
           std::isdigit(static_cast<unsigned char>(line[1])) &&
           std::isdigit(static_cast<unsigned char>(line[2]));
}

// One end's address of a connected socket (getsockname or getpeername).
bool SocketAddress(int fd, int (*query)(int, sockaddr*, socklen_t*), sockaddr_in& address) {
    socklen_t length = sizeof address;
    return fd >= 0 && query(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
}

// The answer of a host-name lookup running on its own thread. The thread keeps its share
// alive, so a download that gives up first leaves nothing dangling.
struct Lookup {
    // Guards the fields below, which the lookup thread writes and ResolveIpv4 reads.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool found = false;
    // Meaningful only when found is true.
    in_addr address{};
};

}  // namespace

int ResolveIpv4(const std::string& host, FtpBudget& budget, in_addr& address) {
    if (host.empty()) return ftp::kSocketArgument;
    if (::inet_pton(AF_INET, host.c_str(), &address) == 1) return ftp::kOk;
    auto lookup = std::make_shared<Lookup>();
    // getaddrinfo blocks and cannot be cancelled, so it gets a thread that may outlast this call;
    // it therefore holds its own copy of host.
    std::thread([lookup, host] {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* result = nullptr;
        const bool found = ::getaddrinfo(host.c_str(), nullptr, &hints, &result) == 0 && result;
        // Locked only after the lookup has ended, so that the waiting caller can go on counting
        // its budget meanwhile.
        std::lock_guard lock(lookup->mutex);
        // The hints ask for AF_INET alone, which makes this cast valid; the first address returned
        // is used.
        if (found) lookup->address = reinterpret_cast<sockaddr_in*>(result->ai_addr)->sin_addr;
        if (result) ::freeaddrinfo(result);
        lookup->found = found;
        lookup->finished = true;
        lookup->done.notify_all();
    }).detach();
    std::unique_lock lock(lookup->mutex);
    while (!lookup->finished) {
        // One unit per wait: a fresh budget of 200 gives a lookup about 20 seconds.
        if (!budget.Spend()) return ftp::kCancelled;
        lookup->done.wait_for(lock, std::chrono::milliseconds(FtpBudget::kStepMs));
    }
    if (!lookup->found) return ftp::kHostNotFound;
    address = lookup->address;
    return ftp::kOk;
}

// Polls in steps of 100 ms, so a stop request is noticed at the next step. A poll cut short by a
// signal still uses up its step. Returns kSocketTimeout when the steps run out and kCancelled when
// the budget does.
int CFtpConnection::WaitFor(int fd, short events, int maxSteps) {
    for (int step = 0; step < maxSteps; ++step) {
        if (!m_budget.Spend()) return ftp::kCancelled;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, FtpBudget::kStepMs);
        if (n > 0) return ftp::kOk;  // ready, or an error the next call will report
        if (n < 0 && errno != EINTR) return ftp::kReceiveFailed;
    }
    return ftp::kSocketTimeout;
}

int CFtpConnection::Connect(const sockaddr_in& peer) {
    Close();
    m_socket = NewSocket();
    if (m_socket < 0) return ftp::kConnectFailed;
    if (::connect(m_socket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0)
        return ftp::kOk;
    // EINPROGRESS is the normal answer of a non-blocking connect that is still under way.
    if (errno != EINPROGRESS) {
        Close();
        return ftp::kConnectFailed;
    }
    const int waited = WaitFor(m_socket, POLLOUT, kSendSteps);
    if (waited != ftp::kOk) {
        Close();
        // Cancellation keeps its own code, while a time-out is reported as a failed connection.
        return waited == ftp::kCancelled ? waited : ftp::kConnectFailed;
    }
    // A socket also turns writable when connecting failed, so SO_ERROR has to tell the two apart.
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
        Close();
        return ftp::kConnectFailed;
    }
    return ftp::kOk;
}

int CFtpConnection::Listen(const in_addr& local, sockaddr_in& listening) {
    Close();
    m_listener = NewSocket();
    if (m_listener < 0) return ftp::kConnectFailed;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr = local;
    // Port 0 lets the system pick a free port, which getsockname reads back below for the caller.
    address.sin_port = 0;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        Close();
        return ftp::kBindFailed;
    }
    if (::listen(m_listener, 1) != 0) {
        Close();
        return ftp::kListenFailed;
    }
    socklen_t length = sizeof listening;
    if (::getsockname(m_listener, reinterpret_cast<sockaddr*>(&listening), &length) != 0) {
        Close();
        return ftp::kLocalAddressFailed;
    }
    return ftp::kOk;
}

// Needs a successful Listen first. One connection is taken and the listener closed; on failure the
// listener stays open until Close.
int CFtpConnection::Accept() {
    if (m_listener < 0) return ftp::kSocketArgument;
    const int waited = WaitFor(m_listener, POLLIN, kReceiveSteps);
    if (waited != ftp::kOk) return waited;
    const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return ftp::kAcceptFailed;
    ::close(m_listener);
    // Reset so that Close does not close the same descriptor number again, which may by then
    // belong to another file.
    m_listener = -1;
    m_socket = fd;
    return ftp::kOk;
}

int CFtpConnection::LocalAddress(sockaddr_in& address) const {
    return SocketAddress(m_socket, ::getsockname, address) ? ftp::kOk : ftp::kLocalAddressFailed;
}

int CFtpConnection::PeerAddress(sockaddr_in& address) const {
    return SocketAddress(m_socket, ::getpeername, address) ? ftp::kOk : ftp::kSocketArgument;
}

int CFtpConnection::Send(std::string_view text) {
    if (m_socket < 0) return ftp::kSocketArgument;
    while (!text.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would
        // by default end the program.
        const ssize_t n = ::send(m_socket, text.data(), text.size(), MSG_NOSIGNAL);
        if (n > 0) {
            // send may take only part of the text, so the rest goes out on the next round.
            text.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            const int waited = WaitFor(m_socket, POLLOUT, kSendSteps);
            if (waited != ftp::kOk) return waited;
        } else {
            return ftp::kSendFailed;
        }
    }
    return ftp::kOk;
}

// Adds at most one chunk to m_pending. With two attempts, the start of a reply is awaited for 2 x
// 3 steps, about 600 ms, instead of 30 seconds.
int CFtpConnection::FillBuffer(ReplyWait wait, bool replyStarted) {
    int waited = ftp::kSocketTimeout;
    if (wait.attempts > 0 && !replyStarted) {
        // Only the start of a reply is bounded by tries; once it has begun, the rest of it
        // is awaited like a command's reply, so that a reply split across sends stays whole.
        for (int attempt = 0; attempt < wait.attempts && waited == ftp::kSocketTimeout; ++attempt)
            waited = WaitFor(m_socket, POLLIN, kAttemptSteps);
    } else {
        waited = WaitFor(m_socket, POLLIN, kReceiveSteps);
    }
    if (waited != ftp::kOk) return waited;
    char chunk[kControlChunk];
    const ssize_t n = ::recv(m_socket, chunk, sizeof chunk, 0);
    if (n == 0) {
        // Remembered so that ReadLine can still hand out the text received before the close.
        m_peerClosed = true;
        return ftp::kServerClosed;
    }
    if (n < 0) {
        // Nothing was read, yet this is no failure: ReadLine finds no new line end and calls
        // again.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return ftp::kOk;
        return ftp::kReceiveFailed;
    }
    m_pending.append(chunk, static_cast<std::size_t>(n));
    return m_budget.Spend() ? ftp::kOk : ftp::kCancelled;
}

int CFtpConnection::ReadLine(std::string& line, ReplyWait wait, bool replyStarted) {
    for (;;) {
        const std::size_t end = m_pending.find('\n');
        if (end != std::string::npos) {
            line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return ftp::kOk;
        }
        // Keeps a server that never sends a line end from growing the buffer without limit.
        if (m_pending.size() > kMaxReplyBytes) return ftp::kReplyTooLong;
        if (m_peerClosed) {
            if (m_pending.empty()) return ftp::kServerClosed;
            // The peer closed without a final line end, so what remains counts as the last line.
            line.swap(m_pending);
            m_pending.clear();
            return ftp::kOk;
        }
        // Unfinished text in m_pending means the reply has begun, which switches to the longer
        // wait.
        const int filled = FillBuffer(wait, replyStarted || !m_pending.empty());
        // kServerClosed goes round once more, so that the m_peerClosed branch can deliver the
        // remaining text.
        if (filled != ftp::kOk && filled != ftp::kServerClosed) return filled;
    }
}

int CFtpConnection::ReadReply(FtpReply& reply, ReplyWait wait) {
    reply.text.clear();
    if (m_socket < 0) return ftp::kSocketArgument;
    std::string line;
    int result = ReadLine(line, wait, false);
    if (result != ftp::kOk) return result;
    reply.text = line;
    // "220 Ready" is complete, while "220-Welcome" opens a multi-line reply. A line without a code
    // is also returned with kOk, so the caller must check the text.
    if (!IsReplyCode(line) || line.size() < 4 || line[3] != '-') return ftp::kOk;
    // A multi-line reply runs until a line that starts with the same code and a blank.
    const std::string code = line.substr(0, 3);
    // nothing left out: an FTP reply, no file of records
    for (;;) {
        result = ReadLine(line, wait, true);
        if (result != ftp::kOk) return result;
        reply.text += '\n';
        reply.text += line;
        if (reply.text.size() > kMaxReplyBytes) return ftp::kReplyTooLong;
        // After "220-Welcome", a line "220-More" goes on and "220 Done" or a bare "220" ends the
        // reply.
        if (line.compare(0, 3, code) == 0 && (line.size() == 3 || line[3] == ' ')) return ftp::kOk;
    }
}

// kOk with got at 0 means nothing was ready after all and the caller should try again;
// kServerClosed marks the end of the data.
int CFtpConnection::Receive(char* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    if (m_socket < 0) return ftp::kSocketArgument;
    const int waited = WaitFor(m_socket, POLLIN, kReceiveSteps);
    if (waited != ftp::kOk) return waited;
    const ssize_t n = ::recv(m_socket, buffer, size, 0);
    if (n == 0) return ftp::kServerClosed;
    if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return ftp::kOk;
        return ftp::kReceiveFailed;
    }
    got = static_cast<std::size_t>(n);
    return ftp::kOk;
}

// May be called repeatedly or with nothing open, since -1 marks a descriptor as absent. Dropping
// m_pending keeps old text out of the next connection's replies.
void CFtpConnection::Close() {
    if (m_socket >= 0) ::close(m_socket);
    if (m_listener >= 0) ::close(m_listener);
    m_socket = -1;
    m_listener = -1;
    m_pending.clear();
    m_peerClosed = false;
}

}  // namespace tarvex
