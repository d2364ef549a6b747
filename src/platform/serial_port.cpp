/*
 * Moves bytes from a serial line to several independent readers, and back. Init stores the
 * settings and sizes the ring; Open sets up the device and starts the thread that runs ReaderLoop.
 * There poll wakes Drain, which hands each byte to StoreByte, and that writes it to the ring and
 * signals the attached clients. Client reads take bytes out under m_ringMutex, which also guards
 * the client table and the stamp queues; line reads go through CollectLine, and the stamped ones
 * pair a finished line with its arrival time through PopStamp. Writes bypass the ring and go
 * through WriteAll under m_writeLock.
 */
#include "platform/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <system_error>

#include "platform/classic_line_speed.h"
#include "platform/com_port.h"
#include "platform/seconds_date_text.h"
#include "platform/serial_custom_speed.h"
#include "platform/serial_port_names.h"
#include "platform/worker_messages.h"

namespace tarvex {
namespace {

constexpr int kBaudRates[kSerialBaudCount] = {110,   300,   600,    1200,   2400,
                                              4800,  9600,  14400,  19200,  38400,
                                              56000, 57600, 115200, 128000, 256000};
constexpr int kReadPiece = 80;
constexpr int kWriteWaitMs = 1000;
// Each failed attempt is followed by a 10 ms sleep, the last one too, so a port that stays shut
// costs at least 101 * 10 = 1010 ms.
constexpr int kOpenAttempts = 101;
constexpr int kLineWaitMs = 100;
constexpr int kStampedLineWaitMs = 10;
constexpr int kBlockWaitMs = 1000;

// Raw bytes, the port's character format, parity checked, no flow control of any kind. 1.5
// stop bits exist only with 5 data bits (where CSTOPB means 1.5); other widths refuse them.
bool LineSettings(termios& tio, int dataBits, int parityIndex, int stopIndex) {
    ::cfmakeraw(&tio);
    // The settings come from tcgetattr, so leftovers of an earlier user are cleared first;
    // cfmakeraw leaves PARODD, CSTOPB, CRTSCTS and CMSPAR as they were.
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | CMSPAR);
    // CLOCAL makes the driver ignore the carrier line, so an instrument that does not raise it can
    // still be read.
    tio.c_cflag |= CharacterSizeFlag(dataBits) | CREAD | CLOCAL;
    // CMSPAR turns parity into a fixed bit: 1 together with PARODD (mark, index 3), 0 without it
    // (space, index 4).
    switch (parityIndex) {
        case 1:
            tio.c_cflag |= PARENB;
            break;
        case 2:
            tio.c_cflag |= PARENB | PARODD;
            break;
        case 3:
            tio.c_cflag |= PARENB | PARODD | CMSPAR;
            break;
        case 4:
            tio.c_cflag |= PARENB | CMSPAR;
            break;
        default:
            break;
    }
    // With INPCK on and both IGNPAR and PARMRK off, a byte that fails its parity check is read as
    // 0, which CollectLine answers with kSerialNulInLine.
    if (parityIndex >= 1 && parityIndex <= 4) tio.c_iflag |= INPCK;
    if (stopIndex == 2) tio.c_cflag |= CSTOPB;
    if (stopIndex == 1) {
        if (dataBits != 5) return false;
        tio.c_cflag |= CSTOPB;
    }
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With both at 0 a read returns at once with what is there, even nothing; Drain relies on that
    // to find the end of the data.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    return true;
}

// A pseudo-terminal (a simulated instrument) has no modem lines, which a real port always
// has.
bool IsPseudoTerminal(int fd) {
    int lines = 0;
    return ::ioctl(fd, TIOCMGET, &lines) != 0 && errno == ENOTTY;
}

// A pseudo-terminal carries no parity and reports a parity setting as refused.
bool ParityRefusedByPseudoTerminal(int fd) { return errno == EINVAL && IsPseudoTerminal(fd); }

CSerialClient::TimeStamp Now() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    CSerialClient::TimeStamp stamp;
    stamp.seconds = now.tv_sec;
    stamp.milliseconds = static_cast<std::uint16_t>(now.tv_nsec / 1000000);
    std::tm local{};
    const std::time_t seconds = now.tv_sec;
    ::localtime_r(&seconds, &local);
    // tm_gmtoff counts seconds east of UTC and the field minutes west, hence the sign: UTC+2 gives
    // 7200 and is stored as -120.
    stamp.zoneMinutes = static_cast<std::int16_t>(-local.tm_gmtoff / 60);
    stamp.dst = static_cast<std::int16_t>(local.tm_isdst > 0 ? 1 : 0);
    return stamp;
}

// The reader must keep pace with the line whatever else runs: a real-time policy when the
// system grants one, else the normal one.
void RaiseToRealTime(std::thread& thread) {
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO) + 1;
    pthread_setschedparam(thread.native_handle(), SCHED_FIFO, &param);
}

}  // namespace

int GetBaudRate(int index) {
    return index >= 0 && index < kSerialBaudCount ? kBaudRates[index] : -1;
}

void AutoResetEvent::Set() {
    // Set for every byte received: while the flag is up there is nobody to wake, and the
    // reader thread must not wait for the mutex of a client that is busy reading.
    if (m_signalled.exchange(true)) return;
    { std::lock_guard<std::mutex> lock(m_mutex); }
    // The brief hold of the mutex above closes a gap: a waiter that has found the flag down but
    // does not sleep yet would miss this notify and sit out its whole timeout.
    m_changed.notify_one();
}

bool AutoResetEvent::Wait(int ms) {
    if (m_signalled.exchange(false)) return true;
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate takes the signal as it tests it, so a signal ends one wait, and a spurious
    // wake-up finds the flag down and sleeps on.
    return m_changed.wait_for(lock, std::chrono::milliseconds(ms),
                              [this] { return m_signalled.exchange(false); });
}

// ---- port ---------------------------------------------------------------------------------

CSerialPort::CSerialPort() = default;

CSerialPort::~CSerialPort() {
    // m_open alone does not tell that the thread has ended, as Init clears it too, and destroying
    // a std::thread that is still joinable terminates the program.
    if (IsOpen() || m_reader.joinable()) Close();
    std::lock_guard<std::mutex> lock(m_ringMutex);
    // Clients still attached lose their pointer, so calls that test m_port turn back instead of
    // reaching into a destroyed port.
    for (CSerialClient* client : m_clients)
        if (client) client->m_port = nullptr;
}

int CSerialPort::Init(int baudIndex, int portIndex, int parityIndex, int stopIndex, int dataBits) {
    m_open = 0;
    m_portNumber = portIndex + 1;
    if (baudIndex < 0 || baudIndex >= kSerialBaudCount) return kSerialBadBaudIndex;
    m_baudRate = kBaudRates[baudIndex];
    m_dataBits = dataBits;
    m_parityIndex = parityIndex;
    m_stopIndex = stopIndex;
    // The ring gets its size only here, and Open refuses an empty one, so Init must have succeeded
    // before Open or Reopen can work.
    m_ring.assign(kRingSize, 0);
    ResetClients();
    return 1;
}

void CSerialPort::ResetClients() {
    std::lock_guard<std::mutex> lock(m_ringMutex);
    // Equal read and write positions mean empty, so putting them all on 0 under one hold of the
    // mutex drops unread bytes, stamps and part lines together.
    m_writePos = 0;
    for (CSerialClient* client : m_clients) {
        if (!client) continue;
        client->m_readPos = 0;
        client->m_queueRead = client->m_queueWrite = 0;
        client->m_lineFill = 0;
    }
}

int CSerialPort::Open() {
    if (IsOpen()) Close();
    ResetClients();
    if (m_ring.empty()) return 0;  // not initialised
    // Numbers above 256 were serial-over-network devices; they open only when the
    // resolver maps them to a device like any other number.
    const std::string device = SerialDevicePath(m_portNumber);
    if (device.empty()) return 0;
    // O_NONBLOCK keeps the open from waiting for a carrier and lets WriteAll do its own timed
    // waiting; O_NOCTTY keeps the line from becoming the controlling terminal of the process.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;
    // Not shared: nobody else may open the line while we use it.
    if (::ioctl(fd, TIOCEXCL) != 0 && errno != ENOTTY) {
        ::close(fd);
        return 0;
    }
    termios tio{};
    const speed_t classic = ClassicLineSpeed(m_baudRate);
    bool set =
        ::tcgetattr(fd, &tio) == 0 && LineSettings(tio, m_dataBits, m_parityIndex, m_stopIndex);
    if (set && classic)
        set = ::cfsetispeed(&tio, classic) == 0 && ::cfsetospeed(&tio, classic) == 0;
    // The helper tests the errno left by tcsetattr before its own ioctl can overwrite it, so no
    // other call may come between the two.
    if (set) set = ::tcsetattr(fd, TCSANOW, &tio) == 0 || ParityRefusedByPseudoTerminal(fd);
    // This has to follow tcsetattr: it reads back the format just stored and changes the speed
    // alone. Done earlier, its speed would be overwritten by the old speed bits still in tio.
    if (set && !classic) set = SetCustomLineSpeed(fd, m_baudRate);
    // The exclusive mark sits on the terminal, not on this descriptor, so it is lifted before the
    // close; it could outlast the close if someone else holds the terminal open.
    if (!set) {
        ::ioctl(fd, TIOCNXCL);
        ::close(fd);
        return 0;
    }
    m_fd = fd;
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Lowered only here, so a line that comes back keeps the mark until the next Open.
    m_lineLost = false;
    // Must be up before the thread starts, since ReaderLoop leaves as soon as IsOpen is false.
    m_open = 1;
    try {
        m_reader = std::thread([this] { ReaderLoop(); });
    } catch (const std::system_error&) {
        m_open = 0;
        if (m_wakeFd >= 0) ::close(m_wakeFd);
        m_wakeFd = -1;
        ::ioctl(fd, TIOCNXCL);
        ::close(fd);
        m_fd = -1;
        return 0;
    }
    // A pseudo-terminal is fed by a kernel worker of normal priority that a real-time
    // reader could hold off.
    if (!IsPseudoTerminal(m_fd)) RaiseToRealTime(m_reader);
    // Pseudo-terminals have no modem lines: a refusal here is no error.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(m_fd, TIOCMBIS, &lines);
    return 1;
}

int CSerialPort::OpenRetry() {
    int result = 0;
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        result = Open();
        if (result) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return result;
}

int CSerialPort::Reopen(int baudIndex, int portIndex, int parityIndex, int stopIndex,
                        int dataBits) {
    // An index out of range keeps the present speed, where Init would refuse it. The new values
    // take effect in Open, which closes a running port first.
    if (baudIndex >= 0 && baudIndex < kSerialBaudCount) m_baudRate = kBaudRates[baudIndex];
    m_portNumber = portIndex + 1;
    m_parityIndex = parityIndex;
    m_stopIndex = stopIndex;
    m_dataBits = dataBits;
    return OpenRetry();
}

int CSerialPort::Close() {
    // Lowering m_open is not enough to stop the reader: its poll has no timeout, so the write to
    // m_wakeFd is what gets it out.
    m_open = 0;
    if (m_wakeFd >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
    }
    // The join comes before the closes because the reader polls both descriptors; a number closed
    // too early could already belong to another file.
    if (m_reader.joinable()) m_reader.join();
    if (m_fd >= 0) {
        int lines = TIOCM_DTR;
        ::ioctl(m_fd, TIOCMBIC, &lines);
        ::tcflush(m_fd, TCIOFLUSH);
        ::ioctl(m_fd, TIOCNXCL);
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_wakeFd >= 0) ::close(m_wakeFd);
    // Both descriptors are back at -1, so a second Close skips the device calls.
    m_wakeFd = -1;
    ResetClients();
    return 1;
}

void CSerialPort::ReaderLoop() {
    // The two set-up failures are told from the user-interface thread: this one may not
    // open windows.
    if (m_wakeFd < 0) {
        PostWorkerMessage("Failed to create os.hEvent in CommWatchProc thread!");
        return;
    }
    pollfd watch[2] = {{m_fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
    bool first = true;
    while (IsOpen()) {
        const int ready = ::poll(watch, 2, -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            if (first)
                PostWorkerMessage(
                    "SetCommMask( pSerial->hCom, EV_RXCHAR ) Failed in CommWatchProc thread!");
            return;
        }
        if (first && (watch[0].revents & POLLNVAL)) {
            PostWorkerMessage(
                "SetCommMask( pSerial->hCom, EV_RXCHAR ) Failed in CommWatchProc thread!");
            return;
        }
        first = false;
        // The wake-up is tested before the data: bytes that arrive together with Close stay
        // unread, as Close flushes the device anyway.
        if (watch[1].revents) break;  // Close
        // A hung-up line may still call itself readable; what it held is read first.
        const bool readFailed = (watch[0].revents & POLLIN) && !Drain();
        if (readFailed || (watch[0].revents & (POLLHUP | POLLERR))) {
            // Nothing is connected (a pseudo-terminal without its other side): every byte
            // that came is in the ring; wait for Close or for the line to come back without
            // spinning.
            m_lineLost = true;
            // Only the wake descriptor is watched, because a hung-up line would end the poll at
            // once. Its count is not read back, so it stays readable and ends the loop on the next
            // pass.
            pollfd wake{m_wakeFd, POLLIN, 0};
            ::poll(&wake, 1, 50);
        }
    }
}

bool CSerialPort::Drain() {
    unsigned char piece[kReadPiece];
    for (;;) {
        // After EINTR bytes may still be waiting; poll reports a readable line again, so
        // ReaderLoop comes back for them.
        const ssize_t n = ::read(m_fd, piece, sizeof piece);
        // Nothing more for now (a raw line without data reads as 0 bytes).
        if (n == 0 || (n < 0 && (errno == EAGAIN || errno == EINTR))) return true;
        if (n < 0) return false;
        for (ssize_t i = 0; i < n; ++i) StoreByte(piece[i]);
    }
}

void CSerialPort::StoreByte(unsigned char byte) {
    std::lock_guard<std::mutex> lock(m_ringMutex);
    // The wrap is put off until a byte needs the slot: after slot 65535 the position rests on
    // 65536, and the next byte goes to slot 0.
    if (m_writePos == kRingSize) m_writePos = 0;
    m_ring[static_cast<std::size_t>(m_writePos++)] = byte;
    const int at = m_writePos % kRingSize;
    for (CSerialClient* client : m_clients) {
        if (!client) continue;
        // A full ring would look like an empty one. With a client at 10, a byte stored in slot 9
        // moves the write position to 10: its 65536 unread bytes now count as none, and the stamps
        // of the lost lines go with them.
        if (client->m_readPos % kRingSize == at) {
            // A whole ring behind: what the client had not read is gone.
            client->m_queueRead = client->m_queueWrite;
            continue;
        }
        if (client->m_terminator >= 0 && byte == client->m_terminator) {
            if (client->m_timeStamps && !client->m_queue.empty()) {
                if (client->m_queueWrite == CSerialClient::kQueueSize) client->m_queueWrite = 0;
                // The stamp is the moment the byte reaches the ring, not the moment the line is
                // read, and it is queued before the client is woken to look for it.
                const CSerialClient::TimeStamp stamp = Now();
                client->m_queue[static_cast<std::size_t>(client->m_queueWrite++)] = stamp;
                client->m_lastStampStored = stamp.Milliseconds();
            }
            client->m_terminatorEvent.Set();
        }
        // A terminator raises both events, so a client waiting for plain data wakes for it as
        // well.
        client->m_dataEvent.Set();
    }
}

bool CSerialPort::WriteAll(const unsigned char* bytes, int count) {
    int done = 0;
    while (done < count) {
        // A device may take part of the bytes: of 100 with room for 60, done becomes 60 and the
        // next pass offers the other 40.
        const ssize_t n = ::write(m_fd, bytes + done, static_cast<std::size_t>(count - done));
        if (n > 0) {
            done += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return false;
        // Both EAGAIN and a write of 0 bytes lead here. The limit starts anew at each stall, so a
        // slow device that keeps taking bytes is not cut off.
        pollfd room{m_fd, POLLOUT, 0};
        if (::poll(&room, 1, kWriteWaitMs) <= 0) return false;
    }
    return true;
}

int CSerialPort::WriteByte(int byte) {
    const unsigned char c = static_cast<unsigned char>(byte);
    return WriteBlock(&c, 1);
}

int CSerialPort::WriteBlock(const void* bytes, int count) {
    if (!IsOpen()) {
        // Slows down a caller that keeps retrying on a closed port; the write lock is not held
        // meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return 0;
    }
    std::lock_guard<std::mutex> lock(m_writeLock);
    WriteAll(static_cast<const unsigned char*>(bytes), count);
    return 1;
}

// ---- client -------------------------------------------------------------------------------

CSerialClient::~CSerialClient() {
    if (!m_port) return;
    // StoreByte walks the client table under this mutex, so once the client is out of it the
    // reader thread cannot signal a destroyed object.
    std::lock_guard<std::mutex> lock(m_port->m_ringMutex);
    auto& clients = m_port->m_clients;
    if (m_slot < 0 || m_slot >= static_cast<int>(clients.size()) ||
        clients[static_cast<std::size_t>(m_slot)] != this)
        return;
    clients.erase(clients.begin() + m_slot);
    // The erase moves later clients down one place, so their slots must follow: with three
    // clients, removing slot 0 turns slots 1 and 2 into 0 and 1.
    for (std::size_t i = static_cast<std::size_t>(m_slot); i < clients.size(); ++i)
        if (clients[i]) clients[i]->m_slot = static_cast<int>(i);
}

int CSerialClient::Attach(CSerialPort* port, int timeStamps, int lineSize, int terminator) {
    // Memory is claimed before the client joins, so a failure leaves the port's table untouched.
    try {
        m_queue.assign(timeStamps ? kQueueSize : 0, TimeStamp{});
        // CollectLine stores at most lineSize characters and then a NUL: for 80 the highest index
        // it uses is 80, inside the 83 bytes.
        m_line.assign(lineSize > 0 ? static_cast<std::size_t>(lineSize) + 3 : 0, '\0');
    } catch (const std::bad_alloc&) {
        return kSerialNoBufferMemory;
    }
    m_timeStamps = timeStamps;
    m_lineSize = lineSize > 0 ? lineSize : 0;
    m_terminator = terminator;
    m_lineFill = 0;
    m_port = port;
    // From push_back on, the reader thread uses this client, so its buffers, terminator and read
    // position must be ready by then. The port must not be null, and a client attaches once, as
    // its destructor removes a single table entry.
    std::lock_guard<std::mutex> lock(port->m_ringMutex);
    ResetLocked();
    port->m_clients.push_back(this);
    m_slot = static_cast<int>(port->m_clients.size()) - 1;
    return 1;
}

void CSerialClient::ResetLocked() {
    m_readPos = m_port->m_writePos;
    m_queueRead = m_queueWrite;
}

void CSerialClient::Reset() {
    if (!m_port) return;
    std::lock_guard<std::mutex> lock(m_port->m_ringMutex);
    ResetLocked();
}

bool CSerialClient::EmptyLocked() const {
    // Either position may rest on 65536, which is the same slot as 0, so both are reduced before
    // they are compared.
    return m_readPos % CSerialPort::kRingSize == m_port->m_writePos % CSerialPort::kRingSize;
}

// Call this only after EmptyLocked has said false under the same hold of the mutex; otherwise it
// returns an old byte and runs ahead of the writer.
int CSerialClient::TakeLocked() {
    if (m_readPos == CSerialPort::kRingSize) m_readPos = 0;
    return m_port->m_ring[static_cast<std::size_t>(m_readPos++)];
}

int CSerialClient::GetByte() {
    if (!m_port) return -1;
    std::lock_guard<std::mutex> lock(m_port->m_ringMutex);
    return EmptyLocked() ? -1 : TakeLocked();
}

bool CSerialClient::HasData() {
    if (!m_port) return false;
    std::lock_guard<std::mutex> lock(m_port->m_ringMutex);
    return !EmptyLocked();
}

int CSerialClient::WaitForData(int ms) {
    m_dataEvent.Wait(ms);
    // The 1 does not tell whether bytes came; ask HasData or GetByte afterwards.
    return 1;
}

bool CSerialClient::HasTimeStamps() {
    if (!m_port) return false;
    std::lock_guard<std::mutex> lock(m_port->m_ringMutex);
    return m_queueRead % kQueueSize != m_queueWrite % kQueueSize;
}

int CSerialClient::BytesAvailable() {
    if (!m_port) return 0;
    std::lock_guard<std::mutex> lock(m_port->m_ringMutex);
    // The remainder is negative once the writer has wrapped and the client has not: read 65530 and
    // write 4 give -65526, plus 65536 makes 10, the 6 bytes before the end and the 4 after it.
    const int unread = (m_port->m_writePos - m_readPos) % CSerialPort::kRingSize;
    return unread < 0 ? unread + CSerialPort::kRingSize : unread;
}

// Rounded down, so the highest answer is 99: 65535 * 100 / 65536.
int CSerialClient::FillPercent() { return BytesAvailable() * 100 / CSerialPort::kRingSize; }

float CSerialClient::FillFraction() {
    return static_cast<float>(BytesAvailable()) / static_cast<float>(CSerialPort::kRingSize);
}

double CSerialClient::TimeLag() { return m_lastStampStored - m_lastStampRead; }

// Takes the oldest stamp. StoreByte queues one for each terminator, so the stamped reads call this
// once per finished line to keep lines and stamps in step.
bool CSerialClient::PopStamp(TimeStamp& stamp) {
    std::lock_guard<std::mutex> lock(m_port->m_ringMutex);
    if (m_queue.empty() || m_queueRead % kQueueSize == m_queueWrite % kQueueSize) return false;
    if (m_queueRead == kQueueSize) m_queueRead = 0;
    stamp = m_queue[static_cast<std::size_t>(m_queueRead++)];
    return true;
}

int CSerialClient::ReadBlock(void* buffer, int length) {
    // The event may still be up from bytes an earlier call already took: then the wait
    // goes on for what is left of the second.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBlockWaitMs);
    for (;;) {
        // Worked out anew on each pass, so leftover signals cannot stretch the wait beyond its
        // second; less than a whole millisecond counts as none.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !m_dataEvent.Wait(static_cast<int>(left.count())) || HasData())
            break;
    }
    // Tested after the wait, so that a port closed in the meantime is reported too.
    if (!m_port || !m_port->IsOpen()) return kSerialNotOpen;
    if (length <= 0) return kSerialNoLineBuffer;
    auto* out = static_cast<unsigned char*>(buffer);
    int count = 0;
    {
        // One hold of the mutex for the whole copy: handing it back and forth with the
        // reader thread for every byte would make both wait on each other.
        std::lock_guard<std::mutex> lock(m_port->m_ringMutex);
        while (count < length) {
            if (EmptyLocked()) return count;
            out[count++] = static_cast<unsigned char>(TakeLocked());
        }
    }
    // More may be waiting: the next call must not sit out the wait.
    m_dataEvent.Set();
    return length;
}

int CSerialClient::LineReadError() const {
    // The order of the tests decides the code: a closed port is reported before a missing
    // terminator, and that before a missing buffer.
    if (!m_port || !m_port->IsOpen()) return kSerialNotOpen;
    if (m_terminator < 0) return kSerialNoTerminator;
    if (m_lineSize <= 0) return kSerialNoLineBuffer;
    return 0;
}

int CSerialClient::CollectLine(bool stopWhenFull, bool keepTerminator, bool* ended) {
    *ended = false;
    // Takes one byte per hold of the mutex. m_lineFill outlives the call, so a line arriving as
    // "AB" and later "C" with its terminator is joined. Since an empty line without its terminator
    // also has length 0, *ended is what tells it from an unfinished one.
    for (;;) {
        int byte;
        {
            std::lock_guard<std::mutex> lock(m_port->m_ringMutex);
            if (stopWhenFull && m_lineFill >= m_lineSize) {
                m_lineFill = 0;
                return kSerialLineTooLong;
            }
            if (EmptyLocked()) return 0;
            byte = TakeLocked();
        }
        // A NUL would cut the text short for anyone reading it as a C string, so the part line is
        // dropped.
        if (byte == 0) {
            m_lineFill = 0;
            return kSerialNulInLine;
        }
        const bool terminator = byte == m_terminator;
        if (!(terminator && !keepTerminator)) {
            // With size 4 and the terminator kept, "ABC" and its terminator just fit; "ABCD" fails
            // on the terminator but passes when that is left out.
            if (m_lineFill >= m_lineSize) {
                m_lineFill = 0;
                return kSerialLineTooLong;
            }
            m_line[static_cast<std::size_t>(m_lineFill++)] = static_cast<char>(byte);
        }
        if (terminator) {
            const int length = m_lineFill;
            m_line[static_cast<std::size_t>(length)] = '\0';
            // The text itself stays in m_line until the next call overwrites it, so the callers
            // copy it right away.
            m_lineFill = 0;
            *ended = true;
            return length;
        }
    }
}

int CSerialClient::ReadLine(char* destination) {
    if (const int error = LineReadError()) return error;
    // Waiting for the terminator rather than the first byte wakes the caller for a whole line;
    // after a timeout, what has come is still collected.
    if (!HasData()) m_terminatorEvent.Wait(kLineWaitMs);
    bool ended = false;
    const int length = CollectLine(false, true, &ended);
    if (length < 0 || !ended) return length < 0 ? length : 0;
    std::memcpy(destination, m_line.data(), static_cast<std::size_t>(length) + 1);
    return length;
}

int CSerialClient::ReadLineNoWait(char* destination) {
    if (const int error = LineReadError()) return error;
    bool ended = false;
    // With line size 80, 80 bytes without a terminator fail in this very call; ReadLine would
    // report them only on byte 81.
    const int length = CollectLine(true, true, &ended);
    if (length < 0 || !ended) return length < 0 ? length : 0;
    std::memcpy(destination, m_line.data(), static_cast<std::size_t>(length) + 1);
    return length;
}

int CSerialClient::ReadLineStamped(char* destination, double* stamp) {
    if (const int error = LineReadError()) return error;
    if (!HasData()) m_terminatorEvent.Wait(kStampedLineWaitMs);
    bool ended = false;
    const int length = CollectLine(false, true, &ended);
    if (length < 0 || !ended) return length < 0 ? length : 0;
    TimeStamp arrival;
    // There is no stamp when the client was attached without them or an overrun emptied the queue.
    // Dropping everything unread makes the next line and the next stamp belong together again.
    if (!PopStamp(arrival)) {
        Reset();
        return 0;
    }
    std::memcpy(destination, m_line.data(), static_cast<std::size_t>(length) + 1);
    m_lastStampRead = arrival.Milliseconds();
    if (stamp) *stamp = m_lastStampRead;
    return length;
}

int ArrivalTimeText(std::int64_t seconds, char* out, std::size_t size) {
    std::tm local{};
    const std::time_t when = static_cast<std::time_t>(seconds);
    ::localtime_r(&when, &local);
    // The date texts' year, which the stamp readers take back.
    const int written = static_cast<int>(DateTextYear(local.tm_year + 1900L));
    const int n = std::snprintf(out, size, " %02d/%02d/%02d %02d:%02d:%02d.", local.tm_mon + 1,
                                local.tm_mday, written, local.tm_hour, local.tm_min, local.tm_sec);
    // snprintf returns the length the text would have had, so it is capped at what fits: a buffer
    // of 10 gives 9. size must be at least 1.
    return n < 0 ? 0 : std::min(n, static_cast<int>(size) - 1);
}

int CSerialClient::ReadTimeStampedLine(char* destination, double* stamp) {
    if (const int error = LineReadError()) return error;
    if (!HasData()) m_terminatorEvent.Wait(kStampedLineWaitMs);
    bool ended = false;
    int length = CollectLine(false, false, &ended);
    if (length < 0 || !ended) return length < 0 ? length : 0;
    TimeStamp arrival;
    if (!PopStamp(arrival)) {
        Reset();
        return 0;
    }
    // The terminator was left out, so with LF as terminator the CR of a CR LF pair is now the last
    // character.
    if (length > 0 && m_line[static_cast<std::size_t>(length - 1)] == '\r') --length;
    if (length >= m_lineSize) return kSerialLineTooLong;
    std::memcpy(destination, m_line.data(), static_cast<std::size_t>(length));
    char when[64];
    const int whenLength = ArrivalTimeText(arrival.seconds, when, sizeof when);
    // The 5 are three digits of milliseconds, CR and LF. A line of 20 characters with a
    // 19-character time comes to 44 and needs a line size of at least 45.
    if (length + whenLength + 5 >= m_lineSize) return kSerialLineTooLong;
    std::memcpy(destination + length, when, static_cast<std::size_t>(whenLength));
    std::snprintf(destination + length + whenLength, 6, "%03d\r\n", arrival.milliseconds % 1000);
    m_lastStampRead = arrival.Milliseconds();
    if (stamp) *stamp = m_lastStampRead;
    return length + whenLength + 5;
}

int CSerialClient::ReadTerminal(char* buffer, int limit, int* cursor, int* done, int* length) {
    m_dataEvent.Wait(kBlockWaitMs);
    if (!m_port || !m_port->IsOpen()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return 0;
    }
    *done = 0;
    int changed = 0;
    // The caller keeps cursor, done and length between calls, with *cursor at most *length; that
    // keeps the write below within limit. *length is the furthest column reached, and BS and CR do
    // not lower it.
    while (*length < limit) {
        const int byte = GetByte();
        if (byte < 0) return changed;
        switch (byte) {
            case 0:
                continue;
            case 7:
                std::fputc('\a', stderr);
                continue;
            case 8:
                if (*cursor >= 1) buffer[--*cursor] = '\0';
                changed = 1;
                continue;
            case 10:
                *done = 1;
                m_dataEvent.Set();
                return 1;
            case 13:
                *cursor = 0;
                // Later text overwrites the line from its start: "abc", CR, "X" leaves "Xbc" with
                // cursor 1 and length 3. The event is raised again because more bytes may already
                // be waiting.
                m_dataEvent.Set();
                return 1;
            default:
                buffer[(*cursor)++] = static_cast<char>(byte);
                if (*cursor > *length) *length = *cursor;
                changed = 1;
        }
    }
    *done = 1;
    // A line that reaches the limit counts as finished, just as after LF.
    m_dataEvent.Set();
    return 1;
}

int CSerialClient::WriteByte(int byte) {
    if (!m_port || !m_port->IsOpen()) {
        std::this_thread::yield();
        return 0;
    }
    const unsigned char c = static_cast<unsigned char>(byte);
    // The lock belongs to the port, so blocks from different clients do not mix on the line.
    std::lock_guard<std::mutex> lock(m_port->m_writeLock);
    m_port->WriteAll(&c, 1);
    return 1;
}

int CSerialClient::WriteBlock(const void* bytes, int count) {
    if (!m_port || !m_port->IsOpen()) {
        std::this_thread::yield();
        return 0;
    }
    std::lock_guard<std::mutex> lock(m_port->m_writeLock);
    // A 0 may come after part of the block has gone out, so sending it again can repeat bytes.
    return m_port->WriteAll(static_cast<const unsigned char*>(bytes), count) ? 1 : 0;
}

int CSerialClient::WriteBlockWait(const void* bytes, int count) {
    if (!m_port || !m_port->IsOpen()) {
        std::this_thread::yield();
        return 0;
    }
    std::lock_guard<std::mutex> lock(m_port->m_writeLock);
    if (!m_port->WriteAll(static_cast<const unsigned char*>(bytes), count)) return 0;
    // tcdrain returns once the output has been transmitted. The write lock is held until then, so
    // other writers wait as well.
    return ::tcdrain(m_port->m_fd) == 0 ? 1 : 0;
}

}  // namespace tarvex
