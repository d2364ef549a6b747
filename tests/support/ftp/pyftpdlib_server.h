// A real FTP server for interoperability tests: Debian's python3-pyftpdlib, anonymous and
// read-only, rooted in a folder, on 127.0.0.1 and a free port. Ended by its pid.
#pragma once

#include <sys/types.h>

#include <string>

namespace tarvex::test {

class PyftpdlibServer {
public:
    enum class Mode { PassiveAllowed, ActiveOnly };  // ActiveOnly drops PASV and EPSV

    PyftpdlibServer(const std::string& root, Mode mode);
    ~PyftpdlibServer();
    PyftpdlibServer(const PyftpdlibServer&) = delete;
    PyftpdlibServer& operator=(const PyftpdlibServer&) = delete;

    // Empty when it runs; otherwise why not (the package missing, say): skip with it.
    const std::string& problem() const { return m_problem; }
    int port() const { return m_port; }
    std::string Address(const std::string& path) const;

private:
    pid_t m_pid = -1;
    int m_port = 0;
    std::string m_problem;
};

}  // namespace tarvex::test
