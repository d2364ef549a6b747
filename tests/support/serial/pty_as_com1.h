// A pseudo-terminal whose slave is COM1 (through TARVEX_SERIAL_PORTS) while it lives; the
// test writes what an instrument would send on the master side and keeps its own
// descriptor on the slave to read the line settings back.
#pragma once

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/serial/serial_ports_env.h"

namespace tarvex::test {

struct PtyAsCom1 {
    PtyAsCom1() {
        char name[256] = {};
        EXPECT_EQ(::openpty(&master, &observer, name, nullptr, nullptr), 0);
        env = std::make_unique<SerialPortsEnv>(name);
    }
    ~PtyAsCom1() {
        ::close(master);
        ::close(observer);
    }
    PtyAsCom1(const PtyAsCom1&) = delete;
    PtyAsCom1& operator=(const PtyAsCom1&) = delete;

    termios Settings() const {
        termios tio{};
        ::tcgetattr(observer, &tio);
        return tio;
    }
    void Send(const std::string& bytes) const {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(master, bytes.data() + done, bytes.size() - done);
            if (n > 0) done += static_cast<std::size_t>(n);
        }
    }

    int master = -1, observer = -1;
    std::unique_ptr<SerialPortsEnv> env;
};

}  // namespace tarvex::test
