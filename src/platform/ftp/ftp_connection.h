// One TCP connection of the FTP client (control or data), non-blocking, every wait a
// 100 ms poll step paid from the download's budget.
#pragma once

#include <netinet/in.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ftp/ftp_budget.h"

namespace tarvex {

// A whole RFC 959 reply: one line, or the lines from "ddd-" to the closing "ddd ".
struct FtpReply {
    std::string text;  // its lines, joined by "\n", without line ends
    char Class() const { return text.empty() ? '\0' : text[0]; }
};

// How long a reply may take to start: a command's reply waits as long as the budget lasts
// (at most 30 s); the greeting and the reply after a transfer get a number of 300 ms tries.
struct ReplyWait {
    int attempts = 0;  // 0: a command's reply
    static ReplyWait Command() { return {}; }
    static ReplyWait Attempts(int n) { return {n}; }
};

// Finds the IPv4 address of a host: a dotted literal at once, a name through the
// resolver on a helper thread, so that a slow lookup costs no more than the budget.
int ResolveIpv4(const std::string& host, FtpBudget& budget, in_addr& address);

class CFtpConnection {
public:
    explicit CFtpConnection(FtpBudget& budget) : m_budget(budget) {}
    ~CFtpConnection() { Close(); }
    CFtpConnection(const CFtpConnection&) = delete;
    CFtpConnection& operator=(const CFtpConnection&) = delete;

    int Connect(const sockaddr_in& peer);
    // Active mode: listens on the given local address, port 0, and tells the port chosen.
    int Listen(const in_addr& local, sockaddr_in& listening);
    // Takes the server's incoming data connection (active mode).
    int Accept();
    int LocalAddress(sockaddr_in& address) const;
    int PeerAddress(sockaddr_in& address) const;

    int Send(std::string_view text);
    int ReadReply(FtpReply& reply, ReplyWait wait);
    // Data: up to size bytes into buffer; kOk with got > 0, kServerClosed at the end.
    int Receive(char* buffer, std::size_t size, std::size_t& got);

    bool connected() const { return m_socket >= 0; }
    void Close();

private:
    // Waits until the socket is ready for events, one budgeted step at a time.
    int WaitFor(int fd, short events, int maxSteps);
    int ReadLine(std::string& line, ReplyWait wait, bool replyStarted);
    int FillBuffer(ReplyWait wait, bool replyStarted);

    FtpBudget& m_budget;
    int m_socket = -1;
    int m_listener = -1;
    std::string m_pending;  // received control bytes not yet taken as lines
    bool m_peerClosed = false;
};

}  // namespace tarvex
