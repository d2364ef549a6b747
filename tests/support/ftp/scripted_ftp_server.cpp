/*
 * Plays an FTP server on a background thread, one client at a time. Serve accepts a control
 * connection and hands it to Session, which cuts the input into command lines, records each and
 * answers from the script or with built-in behaviour. PASV and PORT only prepare a data connection
 * in m_passiveListener or m_activeData; a later RETR collects it through DataConnection. Those two
 * sockets belong to the server thread, while the command list is shared with the test under
 * m_mutex and m_stop ends the loops.
 */
#include "support/ftp/scripted_ftp_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace tarvex::test {
namespace {

// Port 0 in the zeroed address makes the system choose a free port, and getsockname then reads
// back which one it was.
int ListenOnLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 4) != 0)
        throw std::runtime_error("test server cannot listen on 127.0.0.1");
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

bool Readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

// A send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that has
// hung up into an error return; without it SIGPIPE could end the whole test process. The rest is
// then dropped silently.
void SendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

// The listener is open before the thread starts, so port() is valid and a client can connect as
// soon as the constructor returns.
ScriptedFtpServer::ScriptedFtpServer(FtpScript script) : m_script(std::move(script)) {
    m_listener = ListenOnLoopback(m_port);
    m_thread = std::thread([this] { Serve(); });
}

// The thread must be joined before the listener is closed, since Serve still polls it. The waits
// for clients and commands last 50 ms, so an idle server notices m_stop quickly.
ScriptedFtpServer::~ScriptedFtpServer() {
    m_stop = true;
    m_thread.join();
    ::close(m_listener);
}

std::string ScriptedFtpServer::Address(const std::string& path) const {
    return "ftp://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<std::string> ScriptedFtpServer::Commands() const {
    std::lock_guard lock(m_mutex);
    return m_commands;
}

void ScriptedFtpServer::Serve() {
    while (!m_stop) {
        if (!Readable(m_listener, 50)) continue;
        const int control = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (control < 0) continue;
        Session(control);
        ::close(control);
        // Clears what a PASV or PORT left over, so the next client does not inherit a data
        // connection from this one.
        if (m_passiveListener >= 0) ::close(m_passiveListener);
        if (m_activeData >= 0) ::close(m_activeData);
        m_passiveListener = m_activeData = -1;
    }
}

void ScriptedFtpServer::Reply(int control, const std::string& text) { SendAll(control, text); }

// The data connection of a transfer: the passive one the client connects to, or the one
// made back to the address of its PORT command.
int ScriptedFtpServer::DataConnection() {
    // The exchange hands the socket to the caller and forgets it here, so Serve does not close it
    // a second time.
    if (m_activeData >= 0) return std::exchange(m_activeData, -1);
    // A client that never connects costs 5 seconds and gives -1; RETR then sends no data but still
    // goes on to its final reply.
    if (m_passiveListener < 0 || !Readable(m_passiveListener, 5000)) return -1;
    return ::accept4(m_passiveListener, nullptr, nullptr, SOCK_CLOEXEC);
}

void ScriptedFtpServer::Session(int control) {
    for (std::size_t i = 0; i < m_script.greeting.size(); ++i) {
        // The pause makes it likely that the client receives the pieces in separate reads.
        if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(60));
        Reply(control, m_script.greeting[i]);
    }
    // TCP does not keep command boundaries: one read may hold half a line or several. From "USER
    // a" CRLF "PA", the line is "USER a", eight bytes are erased and "PA" waits for the rest.
    std::string pending;
    while (!m_stop) {
        const std::size_t end = pending.find("\r\n");
        if (end == std::string::npos) {
            if (!Readable(control, 50)) continue;
            char buffer[512];
            const ssize_t n = ::recv(control, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            pending.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 2);
        {
            std::lock_guard lock(m_mutex);
            m_commands.push_back(line);
        }
        // Without a space find gives npos and the whole line is the verb, with an empty argument.
        // Verbs are compared as sent, so lower case is not recognised.
        const std::string verb = line.substr(0, line.find(' '));
        const std::string argument = line.size() > verb.size() ? line.substr(verb.size() + 1) : "";
        // A scripted reply replaces the command's whole effect, not just its text: a scripted PASV
        // opens no listener and a scripted RETR sends no file. QUIT still ends the session.
        if (auto scripted = m_script.replies.find(verb); scripted != m_script.replies.end()) {
            Reply(control, scripted->second);
            if (verb == "QUIT") return;
            continue;
        }
        if (verb == "USER") {
            Reply(control, "331 Send your e-mail address as password\r\n");
        } else if (verb == "PASS" || verb == "TYPE") {
            Reply(control, "230 OK\r\n");
        } else if (verb == "PASV") {
            if (!m_script.passive) {
                Reply(control, "502 Passive mode not offered\r\n");
                continue;
            }
            int port = 0;
            m_passiveListener = ListenOnLoopback(port);
            // Names another loopback address where nothing listens: the client must connect back
            // to the server it talks to, whatever the reply says.
            char reply[96];
            // The port travels as high and low byte: 50000 becomes 195,80, as 195 * 256 + 80 =
            // 50000.
            std::snprintf(reply, sizeof reply, "227 Entering Passive Mode (127,0,0,2,%d,%d)\r\n",
                          port >> 8, port & 0xFF);
            Reply(control, reply);
        } else if (verb == "PORT") {
            // Fields that do not parse stay 0, so a malformed argument fails the address check
            // below and gets the 501 reply.
            int h[6] = {};
            std::sscanf(argument.c_str(), "%d,%d,%d,%d,%d,%d", &h[0], &h[1], &h[2], &h[3], &h[4],
                        &h[5]);
            sockaddr_in peer{};
            peer.sin_family = AF_INET;
            peer.sin_port = htons(static_cast<uint16_t>(h[4] * 256 + h[5]));
            const std::string ip = std::to_string(h[0]) + "." + std::to_string(h[1]) + "." +
                                   std::to_string(h[2]) + "." + std::to_string(h[3]);
            if (ip != "127.0.0.1") {  // never connect anywhere else
                Reply(control, "501 Bad PORT address\r\n");
                continue;
            }
            ::inet_pton(AF_INET, ip.c_str(), &peer.sin_addr);
            // When connectBack is false the command is still accepted but m_activeData stays -1.
            if (m_script.connectBack) {
                m_activeData = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                ::connect(m_activeData, reinterpret_cast<sockaddr*>(&peer), sizeof peer);
            }
            Reply(control, "200 PORT command successful\r\n");
        } else if (verb == "SIZE") {
            auto file = m_script.files.find(argument);
            // The override wins even for a path that is not in the script's files.
            if (!m_script.sizeOverride.empty())
                Reply(control, m_script.sizeOverride);
            else if (file == m_script.files.end())
                Reply(control, "550 No such file\r\n");
            else
                Reply(control, "213 " + std::to_string(file->second.size()) + "\r\n");
        } else if (verb == "RETR") {
            auto file = m_script.files.find(argument);
            if (file == m_script.files.end()) {
                Reply(control, "550 No such file\r\n");
                continue;
            }
            Reply(control, "150 Opening BINARY mode data connection\r\n");
            // Taken before the silent case is checked, so the client gets its data connection even
            // when nothing will follow on it.
            const int data = DataConnection();
            if (m_script.silentAfterRetr) {
                while (!m_stop) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (data >= 0) ::close(data);
                return;
            }
            if (data >= 0) {
                // With the default npos this is the whole file. A smaller sendBytes cuts it short,
                // yet the final reply below is sent all the same.
                SendAll(data, file->second.substr(0, m_script.sendBytes));
                ::close(data);
            }
            Reply(control, m_script.finalReply);
        } else if (verb == "QUIT") {
            Reply(control, "221 Goodbye\r\n");
            return;
        } else {
            Reply(control, "500 Command not understood\r\n");
        }
    }
}

}  // namespace tarvex::test
