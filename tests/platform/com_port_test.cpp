/*
 * Exercises the serial port layer without hardware, in two ways. Where the device matters, a
 * pseudo-terminal takes the place of COM1: the test writes to its master side what the port should
 * receive and reads there what the port sends. Where only the splitting into lines matters, an
 * emulated port is fed directly with ComEmulateInput. Ports are numbered from 0 in calls and from
 * 1 in messages, and each port opened here is closed before its test ends.
 */
#include "platform/com_port.h"

#include <pty.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "support/serial/pty_as_com1.h"
#include "support/serial/serial_ports_env.h"

namespace tarvex {
namespace {

using test::PtyAsCom1;

TEST(ComPort, OpenSetsTheLineAsAskedAndRestoresItAtClose) {
    PtyAsCom1 pty;
    const termios before = pty.Settings();
    // Covers values without a direct match as well: 14400 baud falls back to 9600, parity 7 means
    // none, and 0 stop bits count as one. Parity 1 is odd, 2 even and 3 mark, which termios
    // expresses as odd parity plus CMSPAR.
    const struct {
        int baud, parity, stop;
        speed_t speed;
        tcflag_t parityBits;
        bool twoStops;
    } cases[] = {
        {14400, 0, 1, B9600, 0, false},
        {19200, 1, 2, B19200, PARENB | PARODD, true},
        {4800, 2, 1, B4800, PARENB, false},
        {115200, 3, 0, B115200, PARENB | PARODD | CMSPAR, false},
        {600, 7, 2, B600, 0, true},
        {9600, 0, 1, B9600, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baud);
        TComPort* port = ComOpen(0, c.baud, c.parity, c.stop, 8, 2048, '\n', 0);
        ASSERT_NE(port, nullptr);
        const termios tio = pty.Settings();
        EXPECT_EQ(::cfgetospeed(&tio), c.speed);
        EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, c.twoStops);
        // A pseudo-terminal always runs 8 bits without parity: the parity mapping is
        // checked on the settings the layer asks for.
        termios asked{};
        // Starts from zeroed settings, so each flag found in them was set by this call.
        ApplyLineSettings(asked, c.baud, c.parity, c.stop, 8);
        EXPECT_EQ(asked.c_cflag & (PARENB | PARODD | CMSPAR), c.parityBits);
        EXPECT_EQ(asked.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        EXPECT_EQ(::cfgetospeed(&asked), c.speed);
        // The line must be raw: with flow control, line editing or echo left on, the terminal
        // layer would swallow, hold back or repeat bytes of the data.
        EXPECT_EQ(tio.c_cflag & CRTSCTS, 0u);
        EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), 0u);
        EXPECT_EQ(tio.c_lflag & (ICANON | ECHO), 0u);
        // Input parity checking belongs on only when the line carries a parity bit.
        EXPECT_EQ((asked.c_iflag & INPCK) != 0, c.parityBits != 0);
        ComClose(port);  // the device may be opened again right away
        EXPECT_EQ(pty.Settings().c_lflag, before.c_lflag);
    }
}

TEST(ComPort, ReadByteSignExtendsAndTimesOut) {
    PtyAsCom1 pty;
    TComPort* port = ComOpen(0, 9600, 0, 1, 8, 64, '\n', 0);
    ASSERT_NE(port, nullptr);
    const char bytes[] = {'\xFF', 'A', '\x80'};
    ASSERT_EQ(::write(pty.master, bytes, 3), 3);
    int got = 0;
    // The return value is the byte itself, so 0xFF comes back as -1 without being an error. The
    // count in got tells the cases apart: 1 for a byte, 0 for a timeout, which also returns 0.
    EXPECT_EQ(ComReadByte(port, 2, &got), -1);
    EXPECT_EQ(got, 1);
    EXPECT_EQ(ComReadByte(port, 2, &got), 'A');
    EXPECT_EQ(ComReadByte(port, 2, &got), -128);
    EXPECT_EQ(ComReadByte(port, 0.05, &got), 0);
    EXPECT_EQ(got, 0);

    EXPECT_EQ(ComWriteByte(port, 0x15, 1), 0);
    char echoed = 0;
    ASSERT_EQ(::read(pty.master, &echoed, 1), 1);
    EXPECT_EQ(echoed, 0x15);
    ComClose(port);
}

TEST(ComPort, OpenFailsForAPortWithoutDevice) {
    test::SerialPortsEnv ports("/nonexistent/tty");
    testing::internal::CaptureStderr();
    EXPECT_EQ(ComOpen(0, 9600, 0, 1, 8, 2048, '\n', 0), nullptr);
    // Index 4 has no path in the environment, so the message falls back to the port name, COM5.
    EXPECT_EQ(ComOpen(4, 9600, 0, 1, 8, 2048, '\n', 0), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Can not open file /nonexistent/tty\nCan not open file COM5\n");
}

TEST(ComPort, ReadLinesDropsOverlongLinesAndIgnoresEmptyOnes) {
    TComPort* port = ComOpenEmulated(0, 16, '\n');  // lines up to 14 characters
    ASSERT_NE(port, nullptr);
    const std::string input = "short\nthis line is far too long\n\n\nnext\npart";
    ComEmulateInput(port, input.data(), static_cast<int>(input.size()));
    std::string out;
    int lines = 0;
    // Repeated calls drain the input piece by piece; those that complete no line add 0 to the
    // total.
    for (int i = 0; i < 10; ++i) lines += ComReadLines(port, out, 1000);
    EXPECT_EQ(out, "short\nnext\n");
    EXPECT_EQ(lines, 2);
    // The long line has 25 characters and passes the limit of 14 once. The two empty lines are
    // neither delivered nor counted as errors.
    EXPECT_EQ(port->errorCount, 1);
    EXPECT_EQ(port->lineCount, 2);
    // All 43 bytes count, including delimiters, the dropped line and the unfinished "part", which
    // waits in the port for its end.
    EXPECT_EQ(port->byteCount, static_cast<int>(input.size()));

    // No room in the caller's output: counted, not delivered.
    ComEmulateInput(port, "\nabc\n", 5);
    std::string small;
    EXPECT_EQ(ComReadLines(port, small, 3), 0);
    EXPECT_EQ(port->errorCount, 3);  // "part\n" and "abc\n" are both too long for it

    testing::internal::CaptureStderr();
    // More than the emulated port takes in one write, so the failure is reported on stderr.
    const std::string big(3000, 'x');
    ComEmulateInput(port, big.data(), static_cast<int>(big.size()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Emulation error: can not write string to port 1\n");
    ComClose(port);
}

TEST(ComPort, ReadLinesDeliverEveryLineUpToTheLimitAndDropLongerOnes) {
    struct Case {
        std::size_t length;
        bool delivered;
        int errors;  // each time the line passes the limit counts
    };
    // Buffers of 16 bytes take lines of up to 14 characters (the limit) and the delimiter.
    for (const Case& c : {Case{1, true, 0}, Case{13, true, 0}, Case{14, true, 0},
                          Case{15, false, 1}, Case{40, false, 2}}) {
        // A new port for each length, so errorCount starts from 0 every time.
        TComPort* port = ComOpenEmulated(0, 16, '\n');
        ASSERT_NE(port, nullptr);
        const std::string line(c.length, 'x');
        // The line "after" shows that reading recovers at the delimiter that ends a dropped line.
        const std::string input = line + "\nafter\n";
        ComEmulateInput(port, input.data(), static_cast<int>(input.size()));
        std::string out;
        for (int i = 0; i < 10; ++i) ComReadLines(port, out, 1000);
        EXPECT_EQ(out, (c.delivered ? line + "\n" : std::string()) + "after\n") << c.length;
        EXPECT_EQ(port->errorCount, c.errors) << c.length;
        ComClose(port);
    }
}

TEST(ComPort, WaitAllWakesForThePortThatHasData) {
    PtyAsCom1 pty;
    ComInitTable();
    TComPort* port = ComOpen(0, 9600, 0, 1, 8, 64, '\n', 1);
    ASSERT_NE(port, nullptr);
    // Nothing has been written yet, so the wait runs out and gives 0.
    EXPECT_EQ(ComWaitAll(20), 0);
    ASSERT_EQ(::write(pty.master, "one\ntw", 6), 6);
    EXPECT_EQ(ComWaitAll(2000), 1);
    std::string out;
    // Only the finished line is delivered; "tw" has no delimiter yet and is left out of the
    // output.
    EXPECT_EQ(ComReadLines(port, out, 100), 1);
    EXPECT_EQ(out, "one\n");
    ComClose(port);
}

}  // namespace
}  // namespace tarvex
