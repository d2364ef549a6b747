/*
 * Plays the console's end of a serial transfer on a pseudo-terminal, in a thread of its own. Loop
 * polls the master, records what arrives and passes it byte by byte to OnByte, which answers
 * wake-ups and digits until a NAK starts the sending. From then on a reply or a timeout leads to
 * SendCurrent, which chooses between a block, a fault and EOT, and SendBlock builds the frame. The
 * mutex guards the speeds, exchanges and received bytes, which test threads read while the loop
 * adds to them.
 */
#include "support/serial/t430_sim.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace tarvex::test {

namespace {

constexpr unsigned char kSOH = 0x01, kEOT = 0x04, kACK = 0x06, kNAK = 0x15, kCAN = 0x18;

// A steady clock keeps the reply and quiet waits right when the system time is set.
long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// On Linux the B constants are codes, not bits per second, so they have to be mapped. An unlisted
// speed gives 0, which matches no configured speed, because answerBaud 0 means every speed.
int BaudOf(speed_t speed) {
    switch (speed) {
        case B110:
            return 110;
        case B300:
            return 300;
        case B600:
            return 600;
        case B1200:
            return 1200;
        case B2400:
            return 2400;
        case B4800:
            return 4800;
        case B9600:
            return 9600;
        case B19200:
            return 19200;
        case B38400:
            return 38400;
        case B57600:
            return 57600;
        case B115200:
            return 115200;
        default:
            return 0;
    }
}

}  // namespace

// m_observer is the slave end and stays open: it gives CurrentSpeed a view of the line settings,
// and it keeps the master from seeing a hang-up when the program closes its own descriptor.
T430Sim::T430Sim(Config config) : m_config(std::move(config)) {
    char name[256] = {};
    if (::openpty(&m_master, &m_observer, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    m_slavePath = name;
    // Raw from the start: no echo, no line editing before the program sets the line up.
    termios tio{};
    ::tcgetattr(m_observer, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(m_observer, TCSANOW, &tio);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    // Started last, because Loop at once uses the descriptor, its non-blocking mode and the raw
    // line set up above.
    m_thread = std::thread([this] { Loop(); });
}

// The thread must be joined before the descriptors are closed, since Loop still polls and reads
// the master until it sees m_stop. After HangsUp the master is already closed and m_master is -1.
T430Sim::~T430Sim() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_master >= 0) ::close(m_master);
    ::close(m_observer);
}

std::vector<int> T430Sim::speedsSeen() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_speeds;
}

std::vector<T430Sim::Exchange> T430Sim::exchanges() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_exchanges;
}

// The quiet time counts from the later of the call and the last byte, so even an idle line is
// watched for quietMs. With 150 and a byte 40 ms after the call, it returns after about 190 ms.
// The lock is dropped before the sleep so that Loop can add bytes.
std::string T430Sim::Received(int quietMs) const {
    const long long start = NowMs();
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const long long last = std::max(m_lastByteMs, start);
            if (NowMs() - last >= quietMs) return m_received;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// All descriptors of a terminal share its settings, so the observer reads the speed the program
// set through its own descriptor.
int T430Sim::CurrentSpeed() const {
    termios tio{};
    if (::tcgetattr(m_observer, &tio) != 0) return 0;
    return BaudOf(::cfgetospeed(&tio));
}

// The master is non-blocking: a full buffer or a partial write is retried from where it stopped,
// until m_stop is set. The reply wait is counted from the end of the writing, not its start.
void T430Sim::Write(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size() && !m_stop) {
        const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    m_sentAtMs = NowMs();
}

void T430Sim::SendBlock(int index, bool applyFault) {
    std::string data = m_data.substr(static_cast<std::size_t>(index) * 128, 128);
    data.resize(128, '\x1A');
    // Block numbers start at 1 and wrap at 256: index 0 gives number 1 and complement 0xFE, index
    // 255 gives number 0 and complement 0xFF.
    int number = (index + 1) & 0xFF;
    int complement = ~number & 0xFF;
    int sum = 0;
    for (char c : data) sum = (sum + static_cast<unsigned char>(c)) & 0xFF;
    std::string bytes;
    const Fault fault = applyFault ? m_config.fault : Fault::None;
    switch (fault) {
        case Fault::BadChecksum:
            sum = (sum + 1) & 0xFF;
            break;
        case Fault::BadComplement:
            complement ^= 0x10;
            break;
        case Fault::SkippedNumber:
            // The complement is worked out again so that just the sequence is wrong: index 2 goes
            // out as number 4 with complement 0xFB.
            number = (number + 1) & 0xFF;
            complement = ~number & 0xFF;
            break;
        case Fault::Cancel:
            Write(std::string(1, static_cast<char>(kCAN)));
            return;
        case Fault::EarlyEot:
            m_sentEot = true;
            Write(std::string(1, static_cast<char>(kEOT)));
            return;
        default:
            break;
    }
    bytes += static_cast<char>(kSOH);
    bytes += static_cast<char>(number);
    bytes += static_cast<char>(complement);
    // Sends 13 of the frame's 132 bytes and leaves the receiver waiting; a NAK or the reply
    // timeout then brings the whole block.
    if (fault == Fault::Silence) {
        bytes += data.substr(0, 10);
        Write(bytes);
        return;
    }
    bytes += data;
    bytes += static_cast<char>(sum);
    Write(bytes);
}

// Sends whatever m_block points at, for a first try and a repeat alike. A repeat adds a new
// exchange, so a block refused once appears twice in the list.
void T430Sim::SendCurrent() {
    m_awaitingReply = true;
    if (m_block >= m_blockCount) {
        m_sentEot = true;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_exchanges.push_back({"eot", -1});
        }
        Write(std::string(1, static_cast<char>(kEOT)));
        return;
    }
    // DuplicateBlock is left out because it acts on the ACK, in OnByte; marking it done here would
    // stop that repeat from happening.
    const bool fault = !m_faultDone && m_block == m_config.faultBlock &&
                       m_config.fault != Fault::None && m_config.fault != Fault::DuplicateBlock;
    // Set before sending, so that a repeat of the same block goes out correct.
    if (fault) m_faultDone = true;
    // Clearing m_sending also stops the resend timer in Loop, which would otherwise break the
    // silence.
    if (fault && m_config.fault == Fault::GoesQuiet) {
        m_quiet = true;
        m_sending = false;
        return;
    }
    if (fault && m_config.fault == Fault::HangsUp) {
        // Closing the master hangs the line up for the program (the observer keeps only the
        // line settings); the simulator's loop ends with it.
        m_stop = true;
        ::close(m_master);
        m_master = -1;
        return;
    }
    std::string what = "block " + std::to_string(m_block + 1);
    if (fault && m_config.fault == Fault::Cancel) what = "can";
    if (fault && m_config.fault == Fault::EarlyEot) what = "eot";
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_exchanges.push_back({what, -1});
    }
    SendBlock(m_block, fault);
}

void T430Sim::OnByte(unsigned char byte) {
    if (m_quiet) return;
    if (m_sending) {
        // One reply is taken for each thing sent; further bytes are dropped until the next send.
        if (!m_awaitingReply) return;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_exchanges.empty() && m_exchanges.back().reply < 0)
                m_exchanges.back().reply = byte;
        }
        m_awaitingReply = false;
        if (byte == kACK) {
            if (m_sentEot) {
                m_finished = true;
                m_sending = false;
                return;
            }
            if (m_config.fault == Fault::DuplicateBlock && !m_faultDone &&
                m_block == m_config.faultBlock) {
                m_faultDone = true;  // the same block once more, as after a lost ACK
            } else {
                ++m_block;
            }
        } else if (byte != kNAK) {
            return;
        }
        // Blocks are still left when the EOT was the early one, so a NAK to it goes back to data.
        // Without this the ACK of the next block would count as the end of the transfer.
        if (m_sentEot && byte == kNAK && m_block < m_blockCount) m_sentEot = false;
        SendCurrent();
        return;
    }
    // The speed is recorded even when no answer follows, so a test can see the speeds that were
    // tried in vain.
    if (byte == 'A') {
        const int speed = CurrentSpeed();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_speeds.push_back(speed);
        }
        if (m_config.answerBaud == 0 || m_config.answerBaud == speed)
            Write(std::string(1, static_cast<char>(kACK)));
    } else if (byte >= '1' && byte <= '5') {
        // The digit '3' looks up key 3. An empty data set is acknowledged too, but the NAK after
        // it starts nothing, because sending needs data.
        auto it = m_config.dataSets.find(byte - '0');
        if (it == m_config.dataSets.end()) {
            Write(std::string(1, static_cast<char>(kNAK)));
            return;
        }
        m_data = it->second;
        m_blockCount = static_cast<int>((m_data.size() + 127) / 128);
        m_block = 0;
        m_faultDone = false;
        m_sentEot = false;
        Write(std::string(1, static_cast<char>(kACK)));
    } else if (byte == kNAK && !m_data.empty() && m_config.startOnNak) {
        m_sending = true;
        SendCurrent();
    }
}

void T430Sim::Loop() {
    while (!m_stop) {
        // The 10 ms limit lets the loop notice m_stop and check the resend timer while the line is
        // idle.
        pollfd p{m_master, POLLIN, 0};
        const int ready = ::poll(&p, 1, 10);
        if (ready > 0 && (p.revents & POLLIN)) {
            unsigned char buffer[512];
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n > 0) {
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_received.append(reinterpret_cast<char*>(buffer), static_cast<std::size_t>(n));
                    m_lastByteMs = NowMs();
                }
                for (ssize_t i = 0; i < n; ++i) OnByte(buffer[i]);
            }
        }
        // A sender that hears nothing sends again.
        const double wait = m_sentEot ? m_config.eotReplyWait : m_config.replyWait;
        // The wait is in seconds: 0.4 becomes 400 ms. Once a reply has come or the transfer has
        // finished, nothing is sent from here.
        if (m_sending && m_awaitingReply && !m_finished &&
            NowMs() - m_sentAtMs > static_cast<long long>(wait * 1000)) {
            SendCurrent();
        }
    }
}

}  // namespace tarvex::test
