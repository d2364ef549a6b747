// Points the COM resolver at chosen device paths (TARVEX_SERIAL_PORTS) while it lives;
// an empty list removes the override so the scan runs.
#pragma once

#include <cstdlib>
#include <string>

namespace tarvex::test {

class SerialPortsEnv {
public:
    explicit SerialPortsEnv(const std::string& paths) {
        if (const char* old = std::getenv(kName)) {
            m_had = true;
            m_old = old;
        }
        if (paths.empty())
            ::unsetenv(kName);
        else
            ::setenv(kName, paths.c_str(), 1);
    }
    ~SerialPortsEnv() {
        if (m_had)
            ::setenv(kName, m_old.c_str(), 1);
        else
            ::unsetenv(kName);
    }
    SerialPortsEnv(const SerialPortsEnv&) = delete;
    SerialPortsEnv& operator=(const SerialPortsEnv&) = delete;

private:
    static constexpr const char* kName = "TARVEX_SERIAL_PORTS";
    bool m_had = false;
    std::string m_old;
};

}  // namespace tarvex::test
