// A simulated T-430/431 console on the master side of a pseudo-terminal, for tests.
// The program under test opens slavePath() (through TARVEX_SERIAL_PORTS). The simulator
// answers the wake-up 'A' with ACK only at the configured speed (read from the slave's line
// settings through an observer descriptor it opened first), acknowledges the digits of the
// data sets it holds, and after the receiver's NAK sends the data set as checksum XMODEM
// blocks, ending with EOT. One fault can be injected at one block. Every byte the program
// sends is recorded (which is all an upload needs).
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarvex::test {

class T430Sim {
public:
    enum class Fault {
        None,
        BadChecksum,     // the block's checksum is off by one (once)
        BadComplement,   // the block number's complement is wrong (once)
        DuplicateBlock,  // the block is sent again after it was acknowledged
        SkippedNumber,   // the block carries the number after the expected one
        Silence,         // the block stops after a few data bytes (once)
        Cancel,          // CAN instead of the block
        EarlyEot,        // EOT instead of the block
        GoesQuiet,       // nothing more from the block on, whatever the receiver sends
        HangsUp,  // the line goes before the block (a pulled cable): the receiver's side hangs up
    };
    struct Config {
        int answerBaud = 0;                   // 0: answers at every speed
        std::map<int, std::string> dataSets;  // 1-5 -> dump bytes
        Fault fault = Fault::None;
        int faultBlock = 0;        // 0-based block the fault hits
        double replyWait = 0.4;    // seconds the sender waits for a reply before sending again
        double eotReplyWait = 10;  // the same after EOT (the receiver answers after a silence)
        bool startOnNak = true;    // false: the console never starts sending
    };
    // What the receiver answered to one thing the simulator sent.
    struct Exchange {
        std::string sent;  // "block 3", "eot", "can"
        int reply;         // the first byte that came back, -1 for none
    };

    explicit T430Sim(Config config);
    ~T430Sim();
    T430Sim(const T430Sim&) = delete;
    T430Sim& operator=(const T430Sim&) = delete;

    const std::string& slavePath() const { return m_slavePath; }
    int observerFd() const { return m_observer; }

    // Line speeds seen at each wake-up 'A', in order.
    std::vector<int> speedsSeen() const;
    std::vector<Exchange> exchanges() const;
    // Every byte received, once no byte has come for quietMs.
    std::string Received(int quietMs = 150) const;
    // True once the last EOT was acknowledged.
    bool finished() const { return m_finished; }

private:
    void Loop();
    void OnByte(unsigned char byte);
    void SendBlock(int index, bool applyFault);
    void SendCurrent();
    void Write(const std::string& bytes);
    int CurrentSpeed() const;

    Config m_config;
    int m_master = -1;
    int m_observer = -1;
    std::string m_slavePath;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_finished{false};

    mutable std::mutex m_mutex;
    std::vector<int> m_speeds;
    std::vector<Exchange> m_exchanges;
    std::string m_received;
    long long m_lastByteMs = 0;

    // Sender state (simulator thread only).
    std::string m_data;  // the selected data set
    bool m_sending = false;
    int m_block = 0;  // index of the block being sent
    int m_blockCount = 0;
    bool m_faultDone = false;
    bool m_awaitingReply = false;
    bool m_sentEot = false;
    bool m_quiet = false;          // GoesQuiet: the console has stopped for good
    bool m_repeatPending = false;  // DuplicateBlock: send the acknowledged block again
    long long m_sentAtMs = 0;
};

}  // namespace tarvex::test
