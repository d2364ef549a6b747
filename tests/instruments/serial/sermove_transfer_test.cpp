/*
 * Runs CSermoveTransfer against a simulated T-430 on a pseudo-terminal, from the wake-up through
 * the choice of data set to the receipt of numbered 128-byte blocks. A test builds a Bench from a
 * simulator config, calls Run with the argument list, then compares result, message, file and what
 * the simulator saw. Besides 0, Run gives -2 when the port cannot be opened, -1 when it ends
 * before the console accepts a data set, and 1 when it ends later. The simulator is read after a
 * short wait, as the last reply may still be on its way.
 */
#include "instruments/serial/sermove_transfer.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "support/serial/serial_ports_env.h"
#include "support/serial/served_dump.h"
#include "support/serial/t430_sim.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using test::T430Sim;
// ASCII control codes as used by XMODEM; kNone stands for an exchange the receiver left
// unanswered.
constexpr int kACK = 0x06, kNAK = 0x15, kCAN = 0x18, kNone = -1;

using test::ServedExampleDump;

// Waits in seconds, short enough that unanswered steps cost little time. Tests that let many waits
// run out shorten single values further.
SermoveTimings FastTimings() {
    SermoveTimings t;
    t.wakeUpReply = 0.02;
    t.dataSetReply = 1;
    t.startReply = 1;
    t.status = 0.8;
    t.byte = 0.2;
    t.startAttempts = 3;
    return t;
}

// Notes what the transfer reports and plays the user's Cancel: a true from OnWaiting, OnBlock or
// Cancelled ends the run. Counters add up over several runs of one Bench, so a test that needs a
// count for one run resets it first.
struct Recorder : ISermoveProgress {
    bool OnWaiting() override {
        ++waiting;
        return cancelWaiting;
    }
    // Port and data set arrive counted from 0: COM1 with data set 2 at 9600 is recorded as {0,
    // 9600, 1}.
    bool OnConnected(int portIndex, int baud, int dataSet) override {
        connected = {portIndex, baud, dataSet};
        return false;
    }
    bool OnBlock(long count) override {
        blocks = count;
        // 0 means no cancel; otherwise the run is stopped from the report of that block onwards.
        return cancelAtBlock > 0 && count >= cancelAtBlock;
    }
    bool Cancelled() override {
        ++cancelAsked;
        return cancelStart;
    }
    int cancelAsked = 0;
    int waiting = 0;
    std::vector<int> connected;
    long blocks = 0;
    bool cancelWaiting = false;
    std::atomic<bool> cancelStart{false};  // may be pressed from another thread
    long cancelAtBlock = 0;
};

// One simulated console on COM1 and a transfer talking to it.
struct Bench {
    explicit Bench(T430Sim::Config config)
        : sim(std::move(config)), ports(sim.slavePath()), out((dir / "received.bin").string()) {
        transfer.SetTimings(FastTimings());
        transfer.SetProgress(&progress);
    }
    int Run(std::vector<std::string> args) { return transfer.Run(args, message); }
    std::string Received() const { return test::TempDir::Read(out); }

    // The order of these members matters, as they are built from top to bottom: out needs dir, and
    // ports needs the path of sim. The transfer holds a pointer to progress, which therefore has
    // to come before it and be destroyed after it.
    test::TempDir dir;
    T430Sim sim;
    test::SerialPortsEnv ports;
    std::string out;
    Recorder progress;
    CSermoveTransfer transfer;
    std::string message;
};

TEST(SerialTransfer, FixedSpeedReceivesTheDataSet) {
    const std::string dump = ServedExampleDump("sample");
    // The config gives the console's speed, then its data sets by number. The arguments after the
    // first are data set, output file, port number and, if wanted, speed.
    Bench b({19200, {{1, dump}}});
    EXPECT_EQ(b.Run({"", "1", b.out, "1", "19200"}), 0) << b.message;
    EXPECT_EQ(b.Received(), dump);
    EXPECT_EQ(b.sim.speedsSeen(), std::vector<int>{19200});
    EXPECT_EQ(b.progress.connected, (std::vector<int>{0, 19200, 0}));
    EXPECT_EQ(b.progress.blocks, static_cast<long>(dump.size() / 128));
    b.sim.Received(50);  // the final ACK has reached the console
    EXPECT_TRUE(b.sim.finished());
}

TEST(SerialTransfer, DetectsTheConsoleSpeedAndReceivesDataSet2) {
    const std::string dump = ServedExampleDump("three-readings");
    Bench b({9600, {{1, ServedExampleDump("sample")}, {2, dump}}});
    EXPECT_EQ(b.Run({"", "2", b.out, "1"}), 0) << b.message;
    EXPECT_EQ(b.Received(), dump);
    // Without a speed argument each speed gets ten wake-ups before the next is tried: ten at
    // 115200, ten at 19200, then the first one at 9600 is answered. The 20 unanswered ones make up
    // the waiting count.
    std::vector<int> expected(10, 115200);
    expected.insert(expected.end(), 10, 19200);
    expected.push_back(9600);
    EXPECT_EQ(b.sim.speedsSeen(), expected);
    EXPECT_EQ(b.progress.connected, (std::vector<int>{0, 9600, 1}));
    EXPECT_EQ(b.progress.waiting, 20);
}

TEST(SerialTransfer, BadArgumentsAreRefusedBeforeThePortIsTouched) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"", "6", "OUT", "1"}, "Invalid data set."},
        {{"", "12", "OUT", "1"}, "Invalid data set."},
        {{"", "", "OUT", "1"}, "Invalid data set."},
        {{"", "1", "OUT", "1234"}, "Invalid com port."},
        {{"", "1", "OUT", "1", "14400"}, "Invalid baud rate."},
        {{"", "1", "/nonexistent/dir/out.bin", "1"}, "Cannot open temporary output file"},
    };
    Bench b({0, {{1, ServedExampleDump("sample")}}});
    // Taken by value, because the table is const and "OUT" has to be replaced by a path that
    // exists only once the Bench is built.
    for (auto c : cases) {
        for (auto& a : c.args)
            if (a == "OUT") a = b.out;
        EXPECT_EQ(b.Run(c.args), -1) << c.message;
        EXPECT_EQ(b.message, c.message);
    }
    // The unwritable path is among the cases too, so the output has to be opened before the first
    // byte goes to the console.
    EXPECT_EQ(b.sim.Received(50), "");
    EXPECT_FALSE(std::filesystem::exists(b.out));
}

TEST(SerialTransfer, MissingPortWrongDataSetAndSilentConsole) {
    Bench b({1200, {{1, ServedExampleDump("sample")}}});
    EXPECT_EQ(b.Run({"", "1", b.out, "2", "1200"}), -2);  // only COM1 exists
    EXPECT_EQ(b.message, "Can not open COM port. Please check if it is available.");

    // The speed matches here, so the wake-up succeeds; it is the choice that fails, as the
    // simulator holds data set 1 only.
    EXPECT_EQ(b.Run({"", "3", b.out, "1", "1200"}), -1);
    EXPECT_EQ(b.message, "Not a valid data set\nThe console did not accept data set 3.");

    SermoveTimings quick = FastTimings();
    // 200 wake-ups go unanswered below: at 0.002 s they wait 0.4 s in total, at the usual 0.02 s
    // it would be 4 s.
    quick.wakeUpReply = 0.002;
    b.transfer.SetTimings(quick);
    b.progress.waiting = 0;
    EXPECT_EQ(b.Run({"", "1", b.out, "1", "19200"}), -1);
    EXPECT_EQ(b.message,
              "Can not establish serial connection with T-430\nThe console did not answer at 19200 "
              "baud: check "
              "the baud rate, or choose Auto detect.");
    EXPECT_EQ(b.progress.waiting, 200);  // 20 passes of 10 wake-ups

    b.progress.cancelWaiting = true;
    EXPECT_EQ(b.Run({"", "1", b.out, "1", "19200"}), -1);
    EXPECT_EQ(b.message, "Connection has been canceled by user.");
}

// Each fault strikes after block 1. A bad checksum or silence is answered with NAK, and a bad
// complement with nothing, yet the file ends up whole in these cases. A skipped number or a cancel
// from the console ends the run with result 1 and keeps block 1. An early end of transmission is
// acknowledged and counts as success, however little came.
TEST(SerialTransfer, EachLineFaultGetsItsReply) {
    using F = T430Sim::Fault;
    const std::string dump = ServedExampleDump("three-readings", 4);
    const std::string oneBlock = dump.substr(0, 128);
    const struct {
        F fault;
        const char* sent;  // what the faulty exchange showed
        int reply;         // the receiver's answer to it
        int result;
        std::string file;
    } cases[] = {
        {F::BadChecksum, "block 2", kNAK, 0, dump},
        {F::BadComplement, "block 2", kNone, 0, dump},
        {F::Silence, "block 2", kNAK, 0, dump},
        {F::DuplicateBlock, "block 2", kACK, 0, dump},  // the copy: acknowledged, not written
        {F::SkippedNumber, "block 2", kNone, 1, oneBlock},
        {F::Cancel, "can", kNone, 1, oneBlock},
        {F::EarlyEot, "eot", kACK, 0, oneBlock},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        T430Sim::Config config{19200, {{1, dump}}, c.fault, 1};
        Bench b(config);
        EXPECT_EQ(b.Run({"", "1", b.out, "1", "19200"}), c.result) << b.message;
        EXPECT_EQ(b.Received(), c.file);
        b.sim.Received(50);  // the receiver's last reply has reached the console
        const auto exchanges = b.sim.exchanges();
        // Block 1 went through; the fault is the first exchange after it (for a duplicate,
        // the second).
        ASSERT_GE(exchanges.size(), c.fault == F::DuplicateBlock ? 3u : 2u);
        EXPECT_EQ(exchanges[0].sent, "block 1");
        EXPECT_EQ(exchanges[0].reply, kACK);
        // For a duplicate, exchange 0 is block 1, exchange 1 is block 2 and exchange 2 is the copy
        // of block 2, hence the larger minimum above.
        const auto& faulty = exchanges[c.fault == F::DuplicateBlock ? 2 : 1];
        EXPECT_EQ(faulty.sent, c.sent);
        EXPECT_EQ(faulty.reply, c.reply);
    }
}

// Writes to /dev/full fail with "no space left". The first block has to be answered with CAN, so a
// failed write must be noticed before the block is acknowledged, not when the file is closed.
TEST(SerialTransfer, AFullDiskCancelsTheTransfer) {
    Bench b({0, {{1, ServedExampleDump("sample")}}});
    EXPECT_EQ(b.Run({"", "1", "/dev/full", "1", "115200"}), 1);
    b.sim.Received(50);
    const auto exchanges = b.sim.exchanges();
    ASSERT_FALSE(exchanges.empty());
    EXPECT_EQ(exchanges[0].reply, kCAN);
}

TEST(SerialTransfer, CancelStopsTheReceive) {
    const std::string dump = ServedExampleDump("three-readings", 4);
    Bench b({0, {{1, dump}}});
    // The cancel comes with the report of block 2, which leaves 2 x 128 = 256 bytes in the file.
    b.progress.cancelAtBlock = 2;
    EXPECT_EQ(b.Run({"", "1", b.out, "1", "115200"}), 1);
    EXPECT_EQ(b.message,
              "Connection has been canceled by user.\nOn T-430 console please press "
              "PAUSE,DEL,ESC,ENTER\nPlease wait for each key to take effect");
    // Every acknowledged block is on disk.
    EXPECT_EQ(b.Received(), dump.substr(0, 256));
}

TEST(SerialTransfer, AConsoleQuietMidTransferIsGivenUpAfterTheStallLimitOrOnCancel) {
    const std::string dump = ServedExampleDump("three-readings", 4);
    struct Case {
        T430Sim::Fault fault;
        bool cancel;
        const char* message;
    };
    const Case cases[] = {
        {T430Sim::Fault::GoesQuiet, false,
         "The T-430 stopped sending after block 1: nothing came for 2 s.\nCheck the cable and the "
         "console."},
        {T430Sim::Fault::GoesQuiet, true, CSermoveTransfer::kCancelledText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cancel);
        T430Sim::Config config{0, {{1, dump}}, c.fault, 1};
        Bench b(config);
        SermoveTimings quick = FastTimings();
        // Several tries of 0.3 s fit into the limit of 2 s, so there are moments at which the
        // transfer can ask about Cancel.
        quick.status = 0.3;
        quick.stallLimit = 2;  // the program's limit is a minute; the rule is the same
        b.transfer.SetTimings(quick);
        // Cancel is pressed while the console is quiet: the transfer reads it between tries.
        std::thread press;
        if (c.cancel)
            press = std::thread([&b] {
                // Late enough for block 1 to be in, and well before the 2 s limit, so the message
                // tells which of the two ended the run.
                std::this_thread::sleep_for(std::chrono::milliseconds(700));
                b.progress.cancelStart = true;
            });
        EXPECT_EQ(b.Run({"", "1", b.out, "1", "115200"}), 1);
        // The thread uses b, so it has to end before b goes; destroying a std::thread that is
        // still joinable would also terminate the program.
        if (press.joinable()) press.join();
        EXPECT_EQ(b.message, c.message);
        EXPECT_EQ(b.Received(), dump.substr(0, 128));  // the block that came is on disk
        EXPECT_GT(b.progress.cancelAsked, 0);
    }
}

// The console accepts the data set but ignores the NAKs that should start it. FastTimings allows
// three attempts, so three NAKs go out and the run ends with 1, not with the -1 of a failed
// connection.
TEST(SerialTransfer, AConsoleThatNeverStartsIsGivenUp) {
    T430Sim::Config config{0, {{1, ServedExampleDump("sample")}}};
    config.startOnNak = false;
    Bench b(config);
    SermoveTimings quick = FastTimings();
    quick.startReply = 0.05;
    b.transfer.SetTimings(quick);
    EXPECT_EQ(b.Run({"", "1", b.out, "1", "115200"}), 1);
    EXPECT_EQ(b.message, "Timed Out\nThe console did not start sending the data set.");
    // 'A', the digit, then the bounded number of start NAKs.
    EXPECT_EQ(b.sim.Received(50), std::string("A1") + std::string(3, '\x15'));

    b.progress.cancelStart = true;
    EXPECT_EQ(b.Run({"", "1", b.out, "1", "115200"}), 1);
    EXPECT_EQ(b.message, "Connection has been canceled by user.");
}

}  // namespace
}  // namespace tarvex
