// Receiving one data set from the T-430/431 console over a serial cable: find the line
// speed the console answers at, select the data set, and receive it with checksum XMODEM
// (128-byte blocks) into a file. Runs on the caller's thread with blocking reads; the
// progress interface is called often enough to keep a window alive and to cancel.
//
// The arguments follow the console tool it replaces ("sermove"): {ignored, data set,
// file name, port[, baud rate]}. Console messages go to stdout and stderr.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/com_port.h"

namespace tarvex {

// What the transfer tells its window. Each call returns true when the user cancelled.
class ISermoveProgress {
public:
    virtual ~ISermoveProgress() = default;
    virtual bool OnWaiting() = 0;
    virtual bool OnConnected(int portIndex, int baudRate, int dataSetIndex) = 0;
    virtual bool OnBlock(long blockCount) = 0;
    // Asked while the console has not started sending yet.
    virtual bool Cancelled() = 0;
};

// The protocol's waits in seconds; tests shorten them.
struct SermoveTimings {
    double wakeUpReply = 1;   // reply to each 'A'
    double dataSetReply = 5;  // reply to the data-set digit
    double startReply = 6;    // first SOH after each start NAK
    double status = 10;       // status byte of every block after the first
    double byte = 2;          // each byte within a block
    double pauseAfterNoise = 0.006;
    int startAttempts = 20;  // start NAKs before the receive gives up
    // Once blocks came: the longest the console may stay silent, or send nothing but
    // damaged blocks, before the receive gives up (the retries alone would wait hours).
    double stallLimit = 60;
};

class CSermoveTransfer {
public:
    static constexpr int kSOH = 0x01, kEOT = 0x04, kACK = 0x06, kNAK = 0x15, kCAN = 0x18;
    static constexpr int kMaxRetries = 1000;
    static constexpr const char* kCancelledText =
        "Connection has been canceled by user.\nOn T-430 console please press "
        "PAUSE,DEL,ESC,ENTER\nPlease "
        "wait for each key to take effect";

    CSermoveTransfer() { Reset(); }
    ~CSermoveTransfer() { Close(); }
    CSermoveTransfer(const CSermoveTransfer&) = delete;
    CSermoveTransfer& operator=(const CSermoveTransfer&) = delete;

    void SetProgress(ISermoveProgress* progress) { m_progress = progress; }
    void SetTimings(const SermoveTimings& timings) { m_timings = timings; }

    void Reset();
    // 0 transfer completed, 1 aborted after the connection was made, -1 error before or at
    // the connection (reason in message), -2 the COM port did not open.
    int Run(const std::vector<std::string>& args, std::string& message);
    void Close();
    static void PrintUsage();

    long blockCount() const { return m_blockCount; }

private:
    bool OpenPort(int baud);
    int ReadByte(double seconds);
    void SendByte(int byte);
    bool ReceiveFile(std::string& message);
    void ReportError(int index, int reply);
    bool Waiting();
    // Between two tries at a block: true (with message) when the user cancelled, the line
    // was lost or no good block came for the stall limit.
    bool GiveUp(std::chrono::steady_clock::time_point lastGood, std::string& message);
    // The line hung up (a pulled cable): nothing more will come, so nothing is tried again.
    std::string LineLostText() const;

    TComPort* m_port = nullptr;
    int m_retries = 0;
    unsigned char m_block[128] = {};
    std::FILE* m_output = nullptr;
    int m_status = 0;
    char m_dataSet = '1';
    int m_baudRate = 115200;
    int m_detect = 1;
    long m_blockCount = 0;
    int m_portNumber = 1;
    int m_timedOut = 0;
    std::chrono::steady_clock::time_point m_lastByte;  // when the last byte came
    ISermoveProgress* m_progress = nullptr;
    SermoveTimings m_timings;
};

}  // namespace tarvex
