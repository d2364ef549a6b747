// A machine whose serial ports are made up, while it lives: built-in UARTs ttyS<k> (COM<k+1>)
// listed in a /sys/class/tty look-alike, so that the port lists can have gaps, and whose
// devices do not exist (opening one fails at once). The TARVEX_SERIAL_PORTS override is
// lifted meanwhile so that the scan runs.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/serial_port_names.h"
#include "support/serial/serial_ports_env.h"

namespace tarvex::test {

class MadeUpSerialPorts {
public:
    explicit MadeUpSerialPorts(const std::vector<int>& uartIndexes)
        : m_saved(DefaultSerialScanRoots()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tarvex-ports-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_dir = pattern;
        const std::filesystem::path tty = m_dir / "tty";
        for (int k : uartIndexes) {
            const std::filesystem::path port = tty / ("ttyS" + std::to_string(k));
            std::filesystem::create_directories(port / "device");
            std::ofstream(port / "type") << "4\n";  // a 16550A
        }
        std::filesystem::create_directories(tty);
        DefaultSerialScanRoots() = {tty, m_dir / "dev"};
    }
    ~MadeUpSerialPorts() {
        DefaultSerialScanRoots() = m_saved;
        std::error_code ec;
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ec);
    }
    MadeUpSerialPorts(const MadeUpSerialPorts&) = delete;
    MadeUpSerialPorts& operator=(const MadeUpSerialPorts&) = delete;

private:
    std::filesystem::path m_dir;
    SerialPortsEnv m_noOverride{""};
    SerialScanRoots m_saved;
};

}  // namespace tarvex::test
