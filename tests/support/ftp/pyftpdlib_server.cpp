/*
 * Runs a Python FTP server as a child process and learns its port through a pipe. The constructor
 * looks for an interpreter that can import the package, spawns the script with its standard output
 * on the pipe, and waits for the one line that holds the port. A failed step leaves its reason in
 * m_problem instead of throwing, and the destructor ends whatever process was started.
 */
#include "support/ftp/pyftpdlib_server.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace tarvex::test {
namespace {

// The interpreters the package may have been installed for: Debian's own first, since a
// python3 earlier on PATH (a version manager's) need not see system packages.
const char* const kInterpreters[] = {"/usr/bin/python3", "python3"};

// Binding port 0 lets the system pick a free port, which the script prints. The flush matters
// because Python buffers output to a pipe, and serve_forever would keep the line from ever being
// sent.
const char* kServerScript = R"(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
authorizer = DummyAuthorizer()
authorizer.add_anonymous(sys.argv[1])
class Handler(FTPHandler):
    pass
Handler.authorizer = authorizer
if sys.argv[2] == 'active':
    Handler.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k not in ('PASV', 'EPSV')}
server = FTPServer(('127.0.0.1', 0), Handler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
)";

bool HasPyftpdlib(const std::string& python) {
    const std::string check = python + " -c 'import pyftpdlib' >/dev/null 2>&1";
    return std::system(check.c_str()) == 0;
}

}  // namespace

PyftpdlibServer::PyftpdlibServer(const std::string& root, Mode mode) {
    std::string python;
    for (const char* candidate : kInterpreters)
        if (HasPyftpdlib(candidate)) {
            python = candidate;
            break;
        }
    if (python.empty()) {
        m_problem = "python3-pyftpdlib is not installed (no python3 imports pyftpdlib)";
        return;
    }
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        m_problem = "cannot make a pipe";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    // The timeout command ends the server after 120 seconds even if the test process dies without
    // running the destructor.
    std::vector<std::string> args = {"timeout",
                                     "120",
                                     python,
                                     "-c",
                                     kServerScript,
                                     root,
                                     mode == Mode::ActiveOnly ? "active" : "passive"};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn call
    // returns. The list has to end in a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int spawned = ::posix_spawnp(&m_pid, "timeout", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        m_pid = -1;
        ::close(pipeFds[0]);
        m_problem = "cannot start the pyftpdlib server";
        return;
    }
    std::string line;
    pollfd p{pipeFds[0], POLLIN, 0};
    // The port may arrive in pieces, so reading goes on until a newline. Each wait lasts at most
    // 10 seconds. The parent has closed its own write end, so a server that dies early shows up as
    // end of file rather than a full wait.
    while (line.find('\n') == std::string::npos && ::poll(&p, 1, 10000) > 0) {
        char buffer[64];
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        line.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    // With no output atoi gives 0, which is reported as a problem.
    m_port = std::atoi(line.c_str());
    if (m_port <= 0) m_problem = "the pyftpdlib server did not say its port";
}

// m_pid is the timeout process, which passes SIGTERM on to the server. Waiting for it then keeps a
// zombie from being left behind.
PyftpdlibServer::~PyftpdlibServer() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
}

std::string PyftpdlibServer::Address(const std::string& path) const {
    return "ftp://127.0.0.1:" + std::to_string(m_port) + path;
}

}  // namespace tarvex::test
