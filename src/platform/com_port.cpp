/*
 * Drives serial ports through non-blocking descriptors, with poll doing the waiting. ComOpen
 * builds a TComPort record that the caller holds until ComClose frees it. Received bytes land in
 * the record's readBuffer, from which ComReadByte hands out single bytes and ComReadLines cuts
 * lines, keeping an unfinished one in lineBuffer between calls. Overlapped ports also stand in
 * g_table, where ComWaitAll reads them ahead for the next ComReadLines. ComReadByte, ComReadLines,
 * ComWaitAll and ComSync share readBuffer, so changing from one way of reading to another on a
 * port can overwrite bytes not yet taken. The records and the table have no lock.
 */
#include "platform/com_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/classic_line_speed.h"
#include "platform/serial_port_names.h"

namespace tarvex {

namespace {

constexpr int kTableSize = 10;
// Pointers only: the records are freed by ComClose, which also empties their slot here.
std::array<TComPort*, kTableSize> g_table{};

// Seconds to poll's milliseconds, rounded: 0.25 gives 250, 0.0004 gives 0. Negative times become
// 0, since poll would take a negative time-out as a wait without limit.
int TimeoutMs(double seconds) {
    if (seconds <= 0) return 0;
    return static_cast<int>(std::lround(seconds * 1000.0));
}

// A rate outside the classic table opens the port at 9600 baud, as it always has.
speed_t SpeedOf(int baud) {
    // 0 must not reach cfsetospeed, where it means hang up: 14400 gives 0 here and so B9600.
    const speed_t classic = ClassicLineSpeed(baud);
    return classic ? classic : B9600;
}

// Reads what is queued (never waits); -1 on an error.
int ReadQueued(TComPort* port, char* into, int size) {
    const ssize_t n = ::read(port->fd, into, static_cast<std::size_t>(size));
    // An empty queue or an interrupted read counts as no bytes. After -1, errno still holds the
    // cause for the caller's message.
    if (n < 0) return (errno == EAGAIN || errno == EINTR) ? 0 : -1;
    return static_cast<int>(n);
}

int ComNumber(const TComPort* port) { return port->portIndex + 1; }

// Sets up what real and emulated ports have in common. With the smallest buffer, 3, lineLimit is
// 1. The two bytes above the limit leave room for the character that overflows a line, or for the
// delimiter after a full one.
TComPort* NewRecord(int portIndex, int bufferSize, char delimiter) {
    if (bufferSize < 3) {
        std::fprintf(stderr, "Can not allocate buffer\n");
        return nullptr;
    }
    auto* port = new TComPort;
    port->portIndex = portIndex;
    port->lineBuffer.assign(static_cast<std::size_t>(bufferSize), 0);
    port->readBuffer.assign(static_cast<std::size_t>(bufferSize), 0);
    port->lineLimit = bufferSize - 2;
    port->delimiter1 = port->delimiter2 = delimiter;
    return port;
}

bool IsDelimiter(const TComPort* port, char c) {
    return c == port->delimiter1 || c == port->delimiter2;
}

}  // namespace

// Forgets the ports without closing them, and they keep their slot numbers, so it belongs before
// the first overlapped ComOpen.
void ComInitTable() { g_table.fill(nullptr); }

tcflag_t CharacterSizeFlag(int dataBits) {
    switch (dataBits) {
        case 5:
            return CS5;
        case 6:
            return CS6;
        case 7:
            return CS7;
        default:
            return CS8;
    }
}

void ApplyLineSettings(termios& tio, int baud, int parity, int stop, int dataBits) {
    ::cfmakeraw(&tio);
    // CSIZE is a mask of several bits and has to be cleared first: cfmakeraw leaves CS8, and CS7
    // merely added to it would still read as CS8.
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | CMSPAR);
    // CREAD turns the receiver on; CLOCAL ignores the carrier line, so a cable without one works.
    tio.c_cflag |= CharacterSizeFlag(dataBits) | CREAD | CLOCAL;
    switch (parity) {
        case 1:
            tio.c_cflag |= PARENB | PARODD;
            break;
        case 2:
            tio.c_cflag |= PARENB;
            break;
        case 3:
            // With CMSPAR, PARODD no longer means odd parity but a parity bit fixed at 1 (mark).
            tio.c_cflag |= PARENB | PARODD | CMSPAR;
            break;
        default:
            break;
    }
    if (parity >= 1 && parity <= 3) tio.c_iflag |= INPCK;
    if (stop == 2) tio.c_cflag |= CSTOPB;
    // cfmakeraw clears IXON alone of these three; the other two could remain from the settings
    // found at open.
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With both at 0 a read returns at once with what is queued, even if that is nothing;
    // time-outs are left to poll.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    const speed_t speed = SpeedOf(baud);
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
}

// Each failure on the way releases what was acquired so far and returns null, so the caller owns a
// record only on success. Settings are applied after the exclusive lock and before the port enters
// the wait table.
TComPort* ComOpen(int portIndex, int baud, int parity, int stop, int dataBits, int bufferSize,
                  char delimiter, int overlapped) {
    TComPort* port = NewRecord(portIndex, bufferSize, delimiter);
    if (!port) return nullptr;
    port->overlapped = overlapped;
    port->device = SerialDevicePath(portIndex + 1);
    const std::string shown =
        port->device.empty() ? "COM" + std::to_string(portIndex + 1) : port->device;
    // O_NONBLOCK keeps open from waiting for a carrier, and O_NOCTTY keeps the line from becoming
    // the controlling terminal. Without a device path fd stays -1 and the next test reports the
    // failure.
    if (!port->device.empty())
        port->fd = ::open(port->device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (port->fd < 0) {
        std::fprintf(stderr, "Can not open file %s\n", shown.c_str());
        delete port;
        return nullptr;
    }
    // Nobody else may open the line while we talk to the instrument.
    ::ioctl(port->fd, TIOCEXCL);
    termios tio{};
    if (::tcgetattr(port->fd, &tio) != 0) {
        std::fprintf(stderr, "Error GetCommState for %s. Closed\n", shown.c_str());
        ::ioctl(port->fd, TIOCNXCL);
        ::close(port->fd);
        delete port;
        return nullptr;
    }
    // Copied before ApplyLineSettings changes tio, because ComClose puts this state back.
    port->saved = tio;
    ApplyLineSettings(tio, baud, parity, stop, dataBits);
    if (::tcsetattr(port->fd, TCSANOW, &tio) != 0) {
        std::fprintf(stderr, "Error in SetComState for %s. Closed\n", shown.c_str());
        ::ioctl(port->fd, TIOCNXCL);
        ::close(port->fd);
        delete port;
        return nullptr;
    }
    // Opening raises DTR and RTS; the instruments expect both low. Pseudo-terminals have
    // no modem lines, so a refusal here is no error.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(port->fd, TIOCMBIC, &lines);
    port->baudRate = baud;
    port->dataBits = dataBits;
    port->parity = parity;
    port->stopBits = stop;
    if (overlapped) {
        // Takes the first free slot. If all 10 are taken the port is still returned with slot -1:
        // ComWaitAll does not see it, and ComReadLines then reads the device directly.
        for (int i = 0; i < kTableSize; ++i) {
            if (!g_table[static_cast<std::size_t>(i)]) {
                g_table[static_cast<std::size_t>(i)] = port;
                port->slot = i;
                break;
            }
        }
        if (port->slot < 0) std::fprintf(stderr, "ERROR: Overflow of overlapped array\n");
    }
    return port;
}

// fd stays -1, so ComReadByte and both write functions refuse such a port; its input comes out
// through ComReadLines.
TComPort* ComOpenEmulated(int portIndex, int bufferSize, char delimiter) {
    TComPort* port = NewRecord(portIndex, bufferSize, delimiter);
    if (port) port->realDevice = 0;
    return port;
}

int ComClose(TComPort* port) {
    if (!port) return 0;
    // The slot is emptied before the record is freed, or ComWaitAll would follow a dangling
    // pointer.
    if (port->slot >= 0) g_table[static_cast<std::size_t>(port->slot)] = nullptr;
    if (port->fd >= 0) {
        // Has to come before the close, while the descriptor is valid. A failure is reported but
        // does not stop the closing.
        if (::tcsetattr(port->fd, TCSANOW, &port->saved) != 0)
            std::fprintf(stderr, "Error restoring DCB parameters COM%d\n", ComNumber(port));
        // Released so that the same device can be opened again.
        ::ioctl(port->fd, TIOCNXCL);
        ::close(port->fd);
    }
    delete port;
    return 0;
}

// Serves bytes from readBuffer and goes to the device only when the cursor has reached the fill
// mark. One read may fetch many bytes, and the calls that follow return them without waiting.
int ComReadByte(TComPort* port, double seconds, int* got) {
    *got = 0;
    if (!port || port->fd < 0) return 0;
    if (port->readPos >= port->readFill) {
        port->readPos = port->readFill = 0;
        pollfd p{port->fd, POLLIN, 0};
        int ready;
        // A signal restarts the wait with the full time-out.
        do {
            ready = ::poll(&p, 1, TimeoutMs(seconds));
        } while (ready < 0 && errno == EINTR);
        if (ready < 0 || (ready > 0 && (p.revents & (POLLERR | POLLNVAL)))) {
            std::fprintf(stderr, "Error ClearCommError #1 %d COM%d\n", errno, ComNumber(port));
            // Once set, lineLost stays set for the life of the record.
            port->lineLost = port->lineLost || (ready > 0 && (p.revents & POLLERR));
            return 0;
        }
        if (ready == 0) return 0;
        // A hung-up line may still call itself readable: what it held is read first, and the
        // read that fails tells that nothing more will come.
        const int n =
            ReadQueued(port, port->readBuffer.data(), static_cast<int>(port->readBuffer.size()));
        if (n < 0) {
            // Saved first, because printing the message may change errno.
            const int error = errno;
            std::fprintf(stderr, "Error ClearCommError #2 %d COM%d\n", error, ComNumber(port));
            // Linux reports EIO when reading a terminal whose other side is gone.
            port->lineLost = port->lineLost || error == EIO || (p.revents & POLLHUP);
            return 0;
        }
        // Nothing read while the line is hung up is the end; nothing read without a hang-up is
        // treated like a time-out.
        if (n == 0 && (p.revents & POLLHUP)) port->lineLost = true;
        if (n == 0) return 0;
        port->readFill = n;
    }
    *got = 1;
    // Byte 0xFF comes back as -1 and byte 0 as 0, so callers judge success by *got and not by the
    // value.
    return static_cast<signed char>(port->readBuffer[static_cast<std::size_t>(port->readPos++)]);
}

bool ComLineLost(const TComPort* port) { return port && port->lineLost; }

int ComWriteByte(TComPort* port, int byte, double seconds) {
    if (!port || port->fd < 0) return -1;
    pollfd p{port->fd, POLLOUT, 0};
    int ready;
    do {
        ready = ::poll(&p, 1, TimeoutMs(seconds));
    } while (ready < 0 && errno == EINTR);
    const char c = static_cast<char>(byte);
    // Starts as a failure, so an error from poll ends in the error branch below; a time-out sets 0
    // and is reported as a short write.
    ssize_t n = -1;
    if (ready > 0 && !(p.revents & (POLLERR | POLLNVAL))) {
        do {
            n = ::write(port->fd, &c, 1);
        } while (n < 0 && errno == EINTR);
    } else if (ready == 0) {
        n = 0;
    }
    if (n < 0) {
        std::fprintf(stderr, "Error writing data COM%d\n", ComNumber(port));
        return -1;
    }
    if (n != 1) {
        std::fprintf(stderr, "Short write for COM%d: %d requested %d written\n", ComNumber(port), 1,
                     static_cast<int>(n));
        return -1;
    }
    return 0;
}

// Repeats the write until all of the text is accepted, since a non-blocking write may take only
// part of it. An empty text sends just the CR.
int ComWriteLine(TComPort* port, const std::string& text) {
    if (!port || !port->realDevice || port->fd < 0) return -1;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(port->fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            // The output queue is full: wait for room, up to a second per turn, instead of
            // spinning.
            pollfd p{port->fd, POLLOUT, 0};
            ::poll(&p, 1, 1000);
            continue;
        }
        if (n < 0) {
            std::fprintf(stderr, "Error writing data COM%d\n", ComNumber(port));
            return -1;
        }
        if (n == 0) {
            std::fprintf(stderr, "Short write for COM%d: %d requested %d written\n",
                         ComNumber(port), static_cast<int>(text.size()), static_cast<int>(done));
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    if (ComWriteByte(port, '\r', 1) != 0) {
        std::fprintf(stderr, "Error writing data 0xD COM%d\n", ComNumber(port));
        return -1;
    }
    return 0;
}

// Takes bytes from one of three sources (what ComWaitAll read ahead, the device, or the emulation
// buffer) and then cuts them into lines in one loop. A line may be spread over several calls, as
// lineBuffer and lineFill carry its beginning over.
int ComReadLines(TComPort* port, std::string& output, std::size_t outputSize) {
    if (!port) return 0;
    char* bytes = port->readBuffer.data();
    int count = 0;
    if (port->realDevice) {
        if (port->fd < 0) return 0;
        if (port->overlapped && port->slot >= 0) {
            // The bytes already lie in readBuffer. Resetting the count lets ComWaitAll poll this
            // port again.
            count = port->pendingBytes;
            port->pendingBytes = 0;
        } else {
            count = ReadQueued(port, bytes, static_cast<int>(port->readBuffer.size()));
            if (count < 0) {
                std::fprintf(stderr, "Error ClearCommError %d COM%d\n", errno, ComNumber(port));
                return 0;
            }
        }
    } else {
        if (port->emulationFill == 0) return 0;
        // At most lineLimit bytes per call, which fits readBuffer; the rest moves to the front for
        // the next call.
        count = std::min(port->emulationFill, port->lineLimit);
        std::memcpy(bytes, port->emulation, static_cast<std::size_t>(count));
        std::memmove(port->emulation, port->emulation + count,
                     static_cast<std::size_t>(port->emulationFill - count));
        port->emulationFill -= count;
    }
    if (count == 0) return 0;
    port->byteCount += count;
    int lines = 0;
    for (int i = 0; i < count; ++i) {
        const char c = bytes[i];
        if (!IsDelimiter(port, c)) {
            // lineFill is at most lineLimit here, so the index stays inside the buffer of
            // lineLimit + 2 bytes.
            port->lineBuffer[static_cast<std::size_t>(port->lineFill++)] = c;
            ++port->lineLength;
            ++port->textCount;
            // A line of exactly the limit still fits with its delimiter; only a longer one
            // is dropped.
            if (port->lineFill > port->lineLimit) {
                // With a buffer of 10 the limit is 8: the ninth character lands here, and what
                // follows up to the delimiter is dropped too.
                ++port->errorCount;
                port->discard = 1;
                port->lineFill = port->lineLength = 0;
            }
            continue;
        }
        // If the two delimiters were CR and LF, the second of a pair would be skipped here. The
        // discard test matters when the overflow fell on the line's last character: lineFill is 0
        // then, but the flag must still be cleared below or the next line would be lost.
        if (port->lineFill == 0 && !port->discard) continue;  // a delimiter on an empty line
        // Whichever delimiter arrived, the line is delivered with delimiter1.
        port->lineBuffer[static_cast<std::size_t>(port->lineFill++)] = port->delimiter1;
        const std::size_t length = static_cast<std::size_t>(port->lineFill);
        // The limit covers what output held before the call as well. A line without room is
        // dropped, not kept for later, though a shorter one after it may still fit.
        if (output.size() + length > outputSize) {
            ++port->errorCount;
        } else if (port->discard) {
            port->discard = 0;
        } else {
            output.append(port->lineBuffer.data(), length);
            ++port->lineCount;
            ++lines;
        }
        port->discard = 0;
        port->lineFill = port->lineLength = 0;
    }
    return lines;
}

void ComEmulateInput(TComPort* port, const char* bytes, int count) {
    if (!port || port->realDevice || count < 0) return;
    // All or nothing: with 2000 bytes held, 100 more would pass 2048 and none of them is stored.
    if (port->emulationFill + count > TComPort::kEmulationSize) {
        std::fprintf(stderr, "Emulation error: can not write string to port %d\n",
                     port->portIndex + 1);
        return;
    }
    std::memcpy(port->emulation + port->emulationFill, bytes, static_cast<std::size_t>(count));
    port->emulationFill += count;
}

int ComWaitAll(int timeoutMs) {
    std::vector<pollfd> set;
    std::vector<TComPort*> ports;
    for (TComPort* port : g_table) {
        // A port whose bytes have not been collected is left out, since another read would
        // overwrite them. If no port remains the function returns 0 without waiting.
        if (port && port->realDevice && port->fd >= 0 && port->pendingBytes == 0) {
            set.push_back({port->fd, POLLIN, 0});
            ports.push_back(port);
        }
    }
    if (set.empty()) return 0;
    int ready;
    do {
        ready = ::poll(set.data(), set.size(), timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0) return 0;
    int filled = 0;
    // set and ports were filled together, so one index serves both.
    for (std::size_t i = 0; i < set.size(); ++i) {
        if (!(set[i].revents & POLLIN)) continue;
        TComPort* port = ports[i];
        const int n = ReadQueued(port, port->readBuffer.data(), port->lineLimit);
        if (n < 0) {
            std::fprintf(stderr, "Error in overlapped communications COM%d\n.", ComNumber(port));
            continue;
        }
        port->pendingBytes = n;
        if (n > 0) ++filled;
    }
    return filled;
}

// Throws away input up to the last delimiter received and makes what follows it the start of the
// current line for ComReadLines.
int ComSync(TComPort* port, double seconds) {
    if (!port || !port->realDevice || port->fd < 0) return 0;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        pollfd p{port->fd, POLLIN, 0};
        ::poll(&p, 1, TimeoutMs(std::min(seconds, 0.1)));
        const int n =
            ReadQueued(port, port->readBuffer.data(), static_cast<int>(port->readBuffer.size()));
        if (n < 0) {
            std::fprintf(stderr, "Error ClearCommError %d COM%d in sync.\n", errno,
                         ComNumber(port));
            return 0;
        }
        if (n == 0) return 0;
        port->byteCount += n;
        // Searched from the end to find the latest delimiter. For the 8 bytes "ab\ncd\nef" it
        // stops at i = 5, rest is 2 and "ef" opens the new line.
        for (int i = n - 1; i >= 0; --i) {
            if (!IsDelimiter(port, port->readBuffer[static_cast<std::size_t>(i)])) continue;
            const int rest = std::min(n - 1 - i, port->lineLimit - 1);
            std::memcpy(port->lineBuffer.data(), port->readBuffer.data() + i + 1,
                        static_cast<std::size_t>(rest));
            port->lineFill = port->lineLength = rest;
            port->synchronised = 1;
            port->discard = 0;
            std::printf("COM %d synchronisation successful\n", ComNumber(port));
            return 1;
        }
        // The steady clock keeps the limit right when the system time is changed.
        const std::chrono::duration<double> passed = std::chrono::steady_clock::now() - start;
        if (passed.count() > seconds) return 0;
    }
}

// The counts are kept by ComReadLines, and ComSync adds to the byte total; ComReadByte adds to
// none of them.
void ComPrintStatistics(std::FILE* stream, const TComPort* port) {
    std::fprintf(stream, "\nPort COM%d statistics \n", ComNumber(port));
    std::fprintf(stream, "All   symbols recieved %d\n", port->byteCount);
    std::fprintf(stream, "ASCII symbols recieved %d\n", port->textCount);
    std::fprintf(stream, "Strings recieved %d\n", port->lineCount);
    std::fprintf(stream, "Errors (string discarded) %d\n", port->errorCount);
}

}  // namespace tarvex
