/*
 * Fetches one data set from the console over a serial port into a file, in XMODEM-style blocks.
 * Run checks the arguments, opens the file and the port, sends 'A' until a speed is answered with
 * ACK, and then names the data set. ReceiveFile asks for the blocks, checks them and writes them
 * in order. Port, file, block count and retry count are members shared by these steps, and
 * ReadByte reports a time-out through m_timedOut, which must be tested before the next read
 * replaces it.
 */
#include "instruments/serial/sermove_transfer.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace tarvex {

namespace {

// Auto detect walks this list from the last entry to the first, so the order decides which speed
// is tried first.
constexpr int kRates[] = {1200, 2400, 4800, 9600, 19200, 115200};
constexpr int kRateCount = sizeof(kRates) / sizeof(kRates[0]);
constexpr int kPasses = 20;
constexpr int kWakeUpAttempts = 10;

// The texts are padded to one width, because ReportError rewrites the same console line and a
// shorter text would leave the end of a longer one standing.
const char* const kErrorTexts[] = {"Timed Out       ", "Invalid SOH     ", "Invalid block # ",
                                   "Invalid checksum", "Same Block      "};
// These values are indexes into kErrorTexts and must follow its order.
enum { kTimedOut = 0, kInvalidBlock = 2, kInvalidChecksum = 3, kSameBlock = 4 };

// Lies outside the byte range, so it cannot be mistaken for a reply to send.
constexpr int kNoReply = -1;

void Pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

}  // namespace

// Closes whatever an earlier run still holds before the defaults are set, so one object can run
// several transfers.
void CSermoveTransfer::Reset() {
    Close();
    m_retries = 0;
    m_status = 0;
    m_dataSet = '1';
    m_baudRate = 115200;
    m_detect = 1;
    m_blockCount = 0;
    m_portNumber = 1;
    m_timedOut = 0;
}

// Clears both handles, so a second call does nothing. Once the output file is open, Run calls this
// on every way out.
void CSermoveTransfer::Close() {
    if (m_port) ComClose(m_port);
    m_port = nullptr;
    if (m_output) std::fclose(m_output);
    m_output = nullptr;
}

void CSermoveTransfer::PrintUsage() {
    std::printf("Tarvex T-430/431 data-set receiver");
    std::printf("\nSyntax: sermove dataset filename port [Baud rate]");
    std::printf("\ndata set: [1-5]");
    std::printf("\nfilename: File to receive data set");
    std::printf("\nport:     [1-2] 1=Com1 2=Com2");
    std::printf("\n\nOptional:");
    std::printf("\nBaud rate:  [ 1200 | 2400 | 4800 | 9600 | 19200 | 115200]");
    std::printf("\n if Baud rate not specified PC detect best baud rate (default)");
}

bool CSermoveTransfer::OpenPort(int baud) {
    // The old handle is closed first, since auto detect reopens the same port at each speed. After
    // a failed open m_port is null, which Run tests before it sends.
    if (m_port) ComClose(m_port);
    m_port = ComOpen(m_portNumber - 1, baud, 0, 1, 8, 2048, '\n', 0);
    return m_port != nullptr;
}

// A time-out returns 0, which is also a valid data byte, so only m_timedOut tells the two apart.
// Any byte that arrives, damaged or not, moves m_lastByte, which GiveUp uses to tell silence from
// noise.
int CSermoveTransfer::ReadByte(double seconds) {
    int got = 0;
    const int byte = ComReadByte(m_port, seconds, &got);
    m_timedOut = got ? 0 : 1;
    if (got) m_lastByte = std::chrono::steady_clock::now();
    return got ? byte : 0;
}

void CSermoveTransfer::SendByte(int byte) { ComWriteByte(m_port, byte, 1); }

// True means the user wants to stop; without a progress object the waiting goes on.
bool CSermoveTransfer::Waiting() { return m_progress && m_progress->OnWaiting(); }

std::string CSermoveTransfer::LineLostText() const {
    return "The line from COM" + std::to_string(m_portNumber) + " was lost after block " +
           std::to_string(m_blockCount) + ".\nCheck the cable and the console.";
}

// Decides after an error whether to go on trying. Cancel is asked first, then the lost line, then
// the time since the last good block; message is set only when the result is true.
bool CSermoveTransfer::GiveUp(std::chrono::steady_clock::time_point lastGood,
                              std::string& message) {
    if (m_progress && m_progress->Cancelled()) {
        message = kCancelledText;
        return true;
    }
    if (ComLineLost(m_port)) {
        message = LineLostText();
        return true;
    }
    const auto now = std::chrono::steady_clock::now();
    if (std::chrono::duration<double>(now - lastGood).count() < m_timings.stallLimit) return false;
    char text[300];
    const int seconds = static_cast<int>(m_timings.stallLimit + 0.5);
    // No byte since the last good block means the console went silent; a later byte means that
    // data came but formed no good block.
    if (m_lastByte <= lastGood)
        std::snprintf(
            text, sizeof text,
            "The T-430 stopped sending after block %ld: nothing came for %d s.\nCheck the cable "
            "and the console.",
            m_blockCount, seconds);
    else
        std::snprintf(
            text, sizeof text,
            "No good block came for %d s after block %ld: the data arrive damaged.\nCheck the "
            "cable and the baud rate.",
            seconds, m_blockCount);
    message = text;
    return true;
}

// Takes the program name, data set, file name, port and an optional speed. Returns 0 when the data
// set came, 1 when the transfer broke off after the console had accepted it, -2 when the port did
// not open, and -1 for the other failures.
int CSermoveTransfer::Run(const std::vector<std::string>& args, std::string& message) {
    Reset();
    message.clear();
    if (args.size() < 4 || args.size() > 5) {
        PrintUsage();
        message = "Invalid arguments.";
        return -1;
    }
    const std::string& dataSet = args[1];
    if (dataSet.size() != 1 || dataSet[0] < '1' || dataSet[0] > '5') {
        message = "Invalid data set.";
        return -1;
    }
    m_dataSet = dataSet[0];
    if (args[3].size() > 3) {
        message = "Invalid com port.";
        return -1;
    }
    m_portNumber = std::atoi(args[3].c_str());
    int position = kRateCount - 1;
    if (args.size() == 5) {
        const int baud = std::atoi(args[4].c_str());
        bool known = false;
        for (int rate : kRates) known = known || rate == baud;
        if (!known) {
            message = "Invalid baud rate.";
            return -1;
        }
        m_baudRate = baud;
        m_detect = 0;
    } else {
        m_baudRate = 115200;
        m_detect = 1;
    }
    m_output = std::fopen(args[2].c_str(), "wb");
    if (!m_output) {
        message = "Cannot open temporary output file";
        return -1;
    }
    OpenPort(m_baudRate);
    // With auto detect, 20 passes over six speeds make three full rounds, then 115200 and 19200
    // once more. With a given speed each pass repeats the wake-up on the port already open.
    for (int pass = 0; pass < kPasses; ++pass) {
        if (m_detect) {
            m_baudRate = kRates[position];
            OpenPort(m_baudRate);
            position = position == 0 ? kRateCount - 1 : position - 1;
        }
        // One test serves both modes: the open before the loop and the reopen just above.
        if (!m_port) {
            message = "Can not open COM port. Please check if it is available.";
            Close();
            return -2;
        }
        bool found = false;
        int last = 0;
        // Up to ten 'A' bytes per pass; anything but ACK counts as no answer, since a wrong speed
        // can deliver garbled bytes.
        for (int attempt = 0; attempt < kWakeUpAttempts && !found; ++attempt) {
            SendByte('A');
            last = ReadByte(m_timings.wakeUpReply);
            if (!m_timedOut && last == kACK) {
                found = true;
                std::fprintf(stderr, "Found data rate: %d\n", m_baudRate);
            } else if (Waiting()) {
                Close();
                message = "Connection has been canceled by user.";
                return -1;
            }
        }
        std::fprintf(stderr, "%d %d %d\n", m_baudRate, last, m_timedOut ? 0 : 1);
        if (!found) continue;
        SendByte(m_dataSet);
        const int reply = ReadByte(m_timings.dataSetReply);
        if (m_timedOut || reply != kACK) {
            message = std::string("Not a valid data set\nThe console did not accept data set ") +
                      m_dataSet + ".";
            Close();
            return -1;
        }
        // Port and data set are passed counted from zero: data set '3' becomes 2.
        if (m_progress) m_progress->OnConnected(m_portNumber - 1, m_baudRate, m_dataSet - '1');
        const bool received = ReceiveFile(message);
        Close();
        if (received) {
            std::printf("\nTransfer completed\n");
            return 0;
        }
        std::printf("\nTransfer aborted\n");
        return 1;
    }
    message = "Can not establish serial connection with T-430";
    // Which speed went unanswered tells the user what to change.
    message +=
        m_detect
            ? "\nThe console answered at no speed: check the port, the cable and that the console "
              "waits for a PC controlled transfer."
            : "\nThe console did not answer at " + std::to_string(m_baudRate) +
                  " baud: check the baud rate, or choose Auto detect.";
    Close();
    return -1;
}

// Counts the error and shows it, then sends the reply: NAK asks for the block again, ACK accepts a
// repeated one, and kNoReply sends nothing.
void CSermoveTransfer::ReportError(int index, int reply) {
    ++m_retries;
    std::printf("\rBlock: %12ld   Last Message: %s (%d Retries)", m_blockCount, kErrorTexts[index],
                m_retries);
    std::fflush(stdout);
    if (reply != kNoReply) SendByte(reply);
}

bool CSermoveTransfer::ReceiveFile(std::string& message) {
    m_status = 0;
    m_retries = 0;
    message.clear();
    // The console starts sending when it sees a NAK. It is asked a bounded number of times,
    // and the user may give up in between.
    int attempts = 0;
    while (m_status != kSOH) {
        if (attempts++ >= m_timings.startAttempts) {
            message = "Timed Out\nThe console did not start sending the data set.";
            return false;
        }
        if (m_progress && m_progress->Cancelled()) {
            message = "Connection has been canceled by user.";
            return false;
        }
        if (ComLineLost(m_port)) {
            message = LineLostText();
            return false;
        }
        SendByte(kNAK);
        // The SOH read here already belongs to the first block, so the main loop must not read a
        // header byte for it.
        m_status = ReadByte(m_timings.startReply) & 0xFF;
        if (m_timedOut)
            m_status = 0;
        else if (m_status != kSOH)
            Pause(m_timings.pauseAfterNoise);
    }
    // Starting from 0 makes 1 the number expected of the first block.
    int lastGood = 0;
    bool first = true;
    auto lastGoodAt = std::chrono::steady_clock::now();
    while (m_retries < kMaxRetries) {
        // Asked only after an error; while blocks arrive cleanly, Cancel is noticed through
        // OnBlock below.
        if (m_retries > 0 && GiveUp(lastGoodAt, message)) return false;
        if (!first) {
            const int status = ReadByte(m_timings.status) & 0xFF;
            if (m_timedOut) {
                ReportError(kTimedOut, kNAK);
                continue;
            }
            m_status = status;
        }
        first = false;
        const int number = ReadByte(m_timings.byte) & 0xFF;
        if (m_timedOut) {
            // A block's header byte is followed at once by its number, so EOT with silence after
            // it is the end of the data. It is acknowledged only when no error is pending;
            // otherwise the NAK below asks for it again.
            if (m_retries == 0 && m_status == kEOT) {
                SendByte(kACK);
                return true;
            }
            if (m_retries == 0 && m_status == kCAN) {
                message = "The console cancelled the transfer after block " +
                          std::to_string(m_blockCount) + ".";
                return false;
            }
            ReportError(kTimedOut, kNAK);
            continue;
        }
        const int complement = ReadByte(m_timings.byte) & 0xFF;
        // Kept apart from m_timedOut, which the next read overwrites. Once it is set, the
        // remaining reads are skipped rather than each waiting out its own time limit.
        bool timedOut = m_timedOut;
        int sum = 0;
        for (int i = 0; i < 128 && !timedOut; ++i) {
            const int byte = ReadByte(m_timings.byte) & 0xFF;
            timedOut = m_timedOut;
            m_block[i] = static_cast<unsigned char>(byte);
            sum = (sum + byte) & 0xFF;
        }
        const int checksum = timedOut ? 0 : ReadByte(m_timings.byte) & 0xFF;
        if (timedOut || m_timedOut) {
            ReportError(kTimedOut, kNAK);
            continue;
        }
        // The second number byte is the first with its bits inverted: 5 must come with 250.
        if (complement != (~number & 0xFF)) {
            ReportError(kInvalidBlock, kNoReply);
            continue;
        }
        // The sum keeps its low eight bits: 128 bytes of 65 add up to 8320, which leaves 128.
        if (sum != checksum) {
            ReportError(kInvalidChecksum, kNAK);
            continue;
        }
        // The console repeats a block when the ACK for it got lost. It is acknowledged again but
        // not written, or the file would hold it twice.
        if (number == lastGood) {
            ReportError(kSameBlock, kACK);
            continue;
        }
        // Block numbers wrap at one byte: 255 is followed by 0, while m_blockCount goes on to 256.
        // A gap cannot be repaired by asking again, so the transfer ends.
        if (number != ((lastGood + 1) & 0xFF)) {
            ReportError(kInvalidBlock, kNoReply);
            message = "A block came out of order after block " + std::to_string(m_blockCount) + ".";
            return false;
        }
        // The retry limit thus applies to errors in a row, not to the whole transfer. Clearing the
        // status keeps an older header byte from deciding the test after the loop.
        m_status = 0;
        m_retries = 0;
        if (std::fwrite(m_block, 1, 128, m_output) != 128 || std::fflush(m_output) != 0) {
            // Saved before SendByte and printf, which may change errno.
            const int err = errno;
            SendByte(kCAN);
            std::printf("\n\nCould not write to the file.");
            message = std::string("Could not write to the file: ") + std::strerror(err);
            return false;
        }
        ++m_blockCount;
        std::fprintf(stderr, "\rBlock: %12ld", m_blockCount);
        std::fflush(stderr);
        // Sent only after the block is written and flushed, because the console moves on once it
        // has the ACK.
        SendByte(kACK);
        lastGood = number;
        lastGoodAt = std::chrono::steady_clock::now();
        if (m_progress && m_progress->OnBlock(m_blockCount)) {
            message = kCancelledText;
            return false;
        }
    }
    // Reached when the retries are used up. If the last header byte read was EOT, the data set
    // still counts as received.
    if (m_status == kEOT) return true;
    message = "Too many errors after block " + std::to_string(m_blockCount) +
              ".\nCheck the cable and the baud rate.";
    return false;
}

}  // namespace tarvex
