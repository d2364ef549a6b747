// The threaded serial layer against a pseudo-terminal whose slave is COM1: the test writes
// what the instrument would send on the master side.
#include "platform/serial_port.h"

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/scoped_tz.h"
#include "support/serial/pty_as_com1.h"
#include "support/serial/serial_ports_env.h"
#include "support/utc_seconds.h"

namespace tarvex {
namespace {

using Clock = std::chrono::steady_clock;

using Pty = test::PtyAsCom1;

// Polls until the condition holds or two seconds pass.
bool Eventually(const std::function<bool()>& condition) {
    // The condition is tried at least once and then again about every 2 ms, so one that reads from
    // a client must bear being repeated. The steady clock keeps the limit unaffected by changes of
    // the system time.
    const auto end = Clock::now() + std::chrono::seconds(2);
    while (!condition()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Members are destroyed in reverse order, so the port goes before the pseudo-terminal it has open.
// Keep pty declared first.
class ThreadedSerial : public ::testing::Test {
protected:
    // COM1 at 9600 baud, 8N1.
    void OpenPort() {
        // The arguments are the baud index, the port index, parity, stop bits and data bits; index
        // 6 selects 9600 baud and port index 0 is COM1.
        ASSERT_EQ(port.Init(6, 0, 0, 0, 8), 1);
        ASSERT_NE(port.Open(), 0);
    }
    Pty pty;
    CSerialPort port;
};

TEST_F(ThreadedSerial, SilentClientIsOverrunByExactlyOneRing) {
    OpenPort();
    CSerialClient silent, reader;
    ASSERT_EQ(silent.Attach(&port, 0, 0, -1), 1);
    ASSERT_EQ(reader.Attach(&port, 0, 0, -1), 1);
    std::string sent;
    // The pattern repeats every 251 bytes, which does not divide the power-of-two block sizes. A
    // lost block of 1024 bytes would shift it by 20 places (1024 - 4 * 251) and so show up in the
    // comparison.
    for (int i = 0; i < CSerialPort::kRingSize - 1; ++i) sent.push_back(static_cast<char>(i % 251));
    // Sending runs on its own thread so that the reader can empty its backlog while bytes still
    // arrive; it has to keep up, or it would be overrun like the silent client.
    std::thread writer([&] { pty.Send(sent); });
    std::string received;
    char block[1024];
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (received.size() < sent.size() && Clock::now() < end) {
        const int n = reader.ReadBlock(block, sizeof block);
        ASSERT_GE(n, 0);
        received.append(block, static_cast<std::size_t>(n));
    }
    writer.join();
    ASSERT_EQ(received.size(), sent.size());
    // Comparing inside EXPECT_TRUE keeps a failure from printing both 65 535-byte strings; the
    // index of the first difference is shown instead. The sizes were found equal just before, so
    // std::mismatch stays within both.
    EXPECT_TRUE(received == sent)
        << "first difference at "
        << std::mismatch(received.begin(), received.end(), sent.begin()).first - received.begin();
    // Each client has its own read position: what the reader took is still waiting for the silent
    // one, up to one byte less than the ring size.
    EXPECT_EQ(silent.BytesAvailable(), CSerialPort::kRingSize - 1);

    // The 65 536th byte catches up with the silent client: its backlog is gone.
    pty.Send("x");
    // Once the reader has got the 'x', the byte is surely in the ring, so the silent client's
    // count can be checked without a race.
    ASSERT_TRUE(Eventually([&] { return reader.GetByte() == 'x'; }));
    EXPECT_EQ(silent.BytesAvailable(), 0);
    EXPECT_EQ(silent.ReadBlock(block, sizeof block), 0);
    // Bytes after the overrun read normally.
    pty.Send("yz");
    ASSERT_TRUE(Eventually([&] { return silent.BytesAvailable() == 2; }));
    EXPECT_EQ(silent.ReadBlock(block, sizeof block), 2);
    EXPECT_EQ(std::string(block, 2), "yz");
}

TEST_F(ThreadedSerial, LinesAreCutAtTheTerminatorAndFaultyLinesDropped) {
    OpenPort();
    struct Case {
        const char* name;
        std::string sent;
        bool noWait;
        std::vector<int> results;        // of successive reads
        std::vector<std::string> lines;  // the lines those with a positive result gave
    };
    // With a line size of 8, terminator included, "1234567\n" just fits. "12345678\n" gives -2;
    // the waiting read also drops the rest of that line, so "abc\n" comes next, while the read
    // without waiting drops only the 8 bytes and then returns the lone "\n". A NUL gives -15 and
    // reading resumes right behind it, at "cd\n".
    const Case cases[] = {
        {"exactly the line size", "12345678\nabc\n", false, {-2, 4}, {"abc\n"}},
        {"NUL inside a line", std::string("ab\0cd\n", 6), false, {-15, 3}, {"cd\n"}},
        {"full buffer without waiting", "12345678\n", true, {-2, 1}, {"\n"}},
        {"line of the line size minus one", "1234567\n", false, {8}, {"1234567\n"}},
    };
    for (const Case& c : cases) {
        CSerialClient client;
        ASSERT_EQ(client.Attach(&port, 0, 8, '\n'), 1);
        pty.Send(c.sent);
        // All bytes must have arrived before the first read, or an unfinished line would give 0
        // and spoil the expected results. A newly attached client sees only what is sent after it,
        // so the counts match case by case.
        ASSERT_TRUE(Eventually([&] {
            return client.BytesAvailable() == static_cast<int>(c.sent.size());
        })) << c.name;
        std::vector<int> results;
        std::vector<std::string> lines;
        char line[16];
        for (std::size_t i = 0; i < c.results.size(); ++i) {
            const int n = c.noWait ? client.ReadLineNoWait(line) : client.ReadLine(line);
            results.push_back(n);
            if (n > 0) lines.emplace_back(line, static_cast<std::size_t>(n));
        }
        EXPECT_EQ(results, c.results) << c.name;
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(client.BytesAvailable(), 0) << c.name;
    }

    // A line that has not ended yet is kept for the next call.
    CSerialClient client;
    ASSERT_EQ(client.Attach(&port, 0, 8, '\n'), 1);
    char line[16];
    pty.Send("xy");
    ASSERT_TRUE(Eventually([&] { return client.BytesAvailable() == 2; }));
    EXPECT_EQ(client.ReadLine(line), 0);
    pty.Send("z\n");
    int n = 0;
    ASSERT_TRUE(Eventually([&] { return (n = client.ReadLine(line)) != 0; }));
    EXPECT_EQ(std::string(line, static_cast<std::size_t>(n)), "xyz\n");
}

// The arrival date as the logger stamp reader takes it back, every year to 2116.
TEST(SerialArrivalTime, WholeYearsFrom2051) {
    test::ScopedTz utc("UTC");
    // Two digits are written up to 2050 and four from 2051 on, because a two-digit 51 would be
    // read back as 1951.
    const struct {
        int year;
        const char* text;
    } cases[] = {{1981, " 12/31/81 23:59:58."},   {1999, " 12/31/99 23:59:58."},
                 {2000, " 12/31/00 23:59:58."},   {2050, " 12/31/50 23:59:58."},
                 {2051, " 12/31/2051 23:59:58."}, {2099, " 12/31/2099 23:59:58."},
                 {2116, " 12/31/2116 23:59:58."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        char text[64];
        const int n =
            ArrivalTimeText(test::UtcSeconds(c.year, 12, 31, 23, 59, 58), text, sizeof text);
        EXPECT_EQ(std::string(text, static_cast<std::size_t>(n)), c.text);
    }
}

TEST_F(ThreadedSerial, StampedLinesCarryTheirLocalArrivalTime) {
    const char* oldTz = std::getenv("TZ");
    // The value is copied because the setenv that follows may invalidate the pointer from getenv.
    // After that, oldTz only tells whether the variable was set at all.
    const std::string savedTz = oldTz ? oldTz : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    OpenPort();
    CSerialClient client;
    ASSERT_EQ(client.Attach(&port, 1, 64, '\n'), 1);
    // Taken before anything is sent, this is the lower bound for both arrival times.
    const std::time_t before = std::time(nullptr);
    pty.Send("T410 12\r\nsecond\n");
    char line[80];
    double stamp = 0;
    int n = 0;
    ASSERT_TRUE(Eventually([&] { return (n = client.ReadTimeStampedLine(line, &stamp)) != 0; }));
    const std::string text(line, static_cast<std::size_t>(n > 0 ? n : 0));
    EXPECT_TRUE(
        std::regex_match(text, std::regex(R"(T410 12 \d\d/\d\d/\d\d \d\d:\d\d:\d\d\.\d{3}\r\n)")))
        << text;
    // The stamp is in milliseconds, and the cast drops the fraction to give the whole second shown
    // in the text.
    const std::time_t at = static_cast<std::time_t>(stamp / 1000);
    EXPECT_GE(at, before);
    std::tm utc{};
    ::gmtime_r(&at, &utc);
    char expected[32];
    std::strftime(expected, sizeof expected, " %m/%d/%y %H:%M:%S.", &utc);
    // The stamp text stands before the \r\n. "T410 12" fills the first 7 characters, and the next
    // 19 run from the space to the point after the seconds; the milliseconds are left out.
    EXPECT_EQ(text.substr(7, 19), expected);

    // The stamped read keeps the terminator and hands out the time in milliseconds.
    ASSERT_TRUE(Eventually([&] { return (n = client.ReadLineStamped(line, &stamp)) != 0; }));
    EXPECT_EQ(std::string(line, static_cast<std::size_t>(n)), "second\n");
    EXPECT_GE(stamp, before * 1000.0);
    // Both lines have been read by now, so no stamp may be left over.
    EXPECT_FALSE(client.HasTimeStamps());

    if (oldTz)
        ::setenv("TZ", savedTz.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST_F(ThreadedSerial, LineSettingsFollowTheTables) {
    EXPECT_EQ(GetBaudRate(0), 110);
    EXPECT_EQ(GetBaudRate(14), 256000);
    EXPECT_EQ(GetBaudRate(15), -1);
    EXPECT_EQ(port.Init(15, 0, 0, 0, 8), kSerialBadBaudIndex);

    // A pseudo-terminal keeps the stop bits, odd/even and mark/space, but carries no
    // parity bit: its enable bit and the character size it may change are not looked at.
    struct Case {
        int baud, parity, stop, bits;
        bool opens;
        tcflag_t set, clear;
    };
    // Parity codes 1 to 4 are even, odd, mark and space; mark is CMSPAR with PARODD, space is
    // CMSPAR alone. Stop codes 0, 1 and 2 are one, one and a half and two stop bits.
    const Case cases[] = {
        {2, 2, 2, 7, true, PARODD | CSTOPB, CMSPAR},  // the T-410's 7O2
        {6, 0, 0, 8, true, CS8, PARENB | CSTOPB},
        {6, 1, 0, 8, true, 0, PARODD | CMSPAR},
        {6, 3, 0, 8, true, PARODD | CMSPAR, 0},
        {6, 4, 0, 8, true, CMSPAR, PARODD},
        {6, 0, 1, 5, true, CSTOPB, 0},  // 1.5 stop bits
        {6, 0, 1, 8, false, 0, 0},      // 1.5 stop bits need 5 data bits
        {7, 0, 0, 8, true, 0, 0},       // 14 400 baud
        {13, 0, 0, 8, true, 0, 0},      // 128 000 baud
    };
    for (const Case& c : cases) {
        CSerialPort p;
        ASSERT_EQ(p.Init(c.baud, 0, c.parity, c.stop, c.bits), 1);
        // Init accepts the pairing of 1.5 stop bits with 8 data bits; it is Open that refuses it.
        EXPECT_EQ(p.Open() != 0, c.opens)
            << c.baud << " " << c.parity << " " << c.stop << " " << c.bits;
        if (!c.opens) continue;
        const termios tio = pty.Settings();
        EXPECT_EQ(tio.c_cflag & c.set, c.set) << c.baud << " " << c.parity;
        EXPECT_EQ(tio.c_cflag & c.clear, 0u) << c.baud << " " << c.parity;
        // Both kinds of flow control must be off; with IXON set, the terminal would swallow the
        // bytes 0x11 and 0x13 out of binary data.
        EXPECT_EQ(tio.c_cflag & CRTSCTS, 0u);
        EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), 0u);
        p.Close();
    }
}

TEST_F(ThreadedSerial, OpenRetryGivesUpOnAMissingDevice) {
    test::SerialPortsEnv missing("/nonexistent/tarvex-tty");
    ASSERT_EQ(port.Init(6, 0, 0, 0, 8), 1);
    const auto start = Clock::now();
    EXPECT_EQ(port.OpenRetry(), 0);
    // 101 attempts with a 10 ms pause after each.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(1010));
    EXPECT_FALSE(port.IsOpen());
    CSerialClient client;
    // Attaching works on a closed port; the error comes only with the read.
    ASSERT_EQ(client.Attach(&port, 0, 0, -1), 1);
    char block[4];
    EXPECT_EQ(client.ReadBlock(block, 4), kSerialNotOpen);
}

TEST_F(ThreadedSerial, ClientsWithoutLinesOrWithoutAnOpenPortSayWhy) {
    OpenPort();
    CSerialClient binary, noBuffer;
    ASSERT_EQ(binary.Attach(&port, 0, 0, -1), 1);
    ASSERT_EQ(noBuffer.Attach(&port, 0, 0, '\n'), 1);
    char line[8];
    EXPECT_EQ(binary.ReadLine(line), kSerialNoTerminator);
    EXPECT_EQ(noBuffer.ReadLine(line), kSerialNoLineBuffer);
    EXPECT_EQ(binary.ReadBlock(line, 0), kSerialNoLineBuffer);
    port.Close();
    EXPECT_EQ(binary.ReadBlock(line, 4), kSerialNotOpen);
    // Closed and opened again, the port still serves its clients.
    ASSERT_NE(port.Open(), 0);
    pty.Send("ok");
    // The client was not attached again, so its attachment outlives a close and reopen of the
    // port.
    ASSERT_TRUE(Eventually([&] { return binary.BytesAvailable() == 2; }));
}

}  // namespace
}  // namespace tarvex
