// The threaded serial layer for downloads that stream bytes from an instrument. A
// CSerialPort owns one open port, one reader thread and a receive ring of 65 536 bytes; any
// number of CSerialClient readers attach to it, each with its own read position, its own
// wake-up events and, for line reads, its own line buffer, terminator and queue of arrival
// times. The reader thread copies every received byte into the ring and wakes the clients;
// clients read at their own pace on their own threads.
//
// A client that falls a whole ring behind is overrun: its backlog then reads as empty.
// Ports are named through the COM resolver (serial_port_names.h).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace tarvex {

class CSerialClient;

// Result codes of the port's Init, the client's Attach and the client's reads.
enum SerialCode : int {
    kSerialNotOpen = -1,
    kSerialLineTooLong = -2,
    kSerialNoTerminator = -3,
    kSerialNoLineBuffer = -4,
    kSerialNoReadEvent = -5,
    kSerialNoWriteEvent = -6,
    kSerialNoTerminatorEvent = -8,
    kSerialNoBufferMemory = -9,
    kSerialNoDataEvent = -12,
    kSerialNoRingMutex = -13,
    kSerialBadBaudIndex = -14,
    kSerialNulInLine = -15,
};

constexpr int kSerialBaudCount = 15;
// The bits per second of a baud index 0-14 (110 ... 256000), -1 for any other index.
int GetBaudRate(int index);

// Wakes the threads waiting on it one at a time: Set leaves it signalled until one wait
// takes the signal.
class AutoResetEvent {
public:
    void Set();
    // True when signalled within ms milliseconds (the signal is taken).
    bool Wait(int ms);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::atomic<bool> m_signalled{false};
};

class CSerialPort {
public:
    static constexpr int kRingSize = 65536;

    CSerialPort();
    ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // Stores the line settings: baud index 0-14, 0-based COM index, parity index
    // 0-4 (none, even, odd, mark, space), stop-bits index 0-2 (1, 1.5, 2), data bits 5-8.
    // 1, or kSerialBadBaudIndex.
    int Init(int baudIndex, int portIndex, int parityIndex, int stopIndex, int dataBits);
    // Opens the device and starts the reader thread; non-zero on success, 0 when the port
    // is missing, busy or refuses the settings.
    int Open();
    // Open until it works: at most 101 attempts 10 ms apart.
    int OpenRetry();
    int Reopen(int baudIndex, int portIndex, int parityIndex, int stopIndex, int dataBits);
    // Stops the reader thread, lowers DTR, drops what is queued and closes. Always 1.
    int Close();

    // 1 when handed to the device (waiting up to 1000 ms for room); 0 when not open.
    int WriteByte(int byte);
    int WriteBlock(const void* bytes, int count);

    bool IsOpen() const { return m_open.load() != 0; }
    // The device hung up or failed since Open (a cable pulled, an adapter unplugged, the
    // other side of a pseudo-terminal gone): nothing more will come. What came before is
    // still in the ring.
    bool LineLost() const { return m_lineLost.load(); }
    int PortNumber() const { return m_portNumber; }
    int BaudRate() const { return m_baudRate; }

private:
    friend class CSerialClient;

    void ReaderLoop();
    // Moves what the device holds into the ring; false when the device hung up or failed.
    bool Drain();
    void StoreByte(unsigned char byte);
    void ResetClients();
    // Writes the bytes, waiting up to 1000 ms whenever the device has no room; false when
    // that wait ran out or the write failed.
    bool WriteAll(const unsigned char* bytes, int count);

    int m_portNumber = 0;
    std::atomic<int> m_open{0};
    std::atomic<bool> m_lineLost{false};
    int m_dataBits = 8;
    int m_parityIndex = 0;
    int m_stopIndex = 0;
    int m_baudRate = 9600;
    int m_fd = -1;
    int m_wakeFd = -1;  // Close signals it to end the reader thread's wait
    std::thread m_reader;

    std::mutex m_ringMutex;  // the write position and the client table
    std::mutex m_writeLock;  // one write at a time
    std::vector<unsigned char> m_ring;
    int m_writePos = 0;  // may rest on kRingSize until the next byte wraps it
    std::vector<CSerialClient*> m_clients;
};

class CSerialClient {
public:
    // An arrival time of a terminator byte.
    struct TimeStamp {
        std::int64_t seconds = 0;  // since 1970-01-01 UTC
        std::uint16_t milliseconds = 0;
        std::int16_t zoneMinutes = 0;  // minutes west of UTC
        std::int16_t dst = 0;
        double Milliseconds() const { return static_cast<double>(seconds) * 1000.0 + milliseconds; }
    };
    static constexpr int kQueueSize = 65536;

    CSerialClient() = default;
    // Detaches from the port. A client must go before its port.
    ~CSerialClient();
    CSerialClient(const CSerialClient&) = delete;
    CSerialClient& operator=(const CSerialClient&) = delete;

    // Joins the port at its current write position. timeStamps: record the arrival time of
    // every terminator; lineSize > 0 gives a line buffer; terminator 0-255, or -1 for a
    // binary client. 1, or kSerialNoBufferMemory.
    int Attach(CSerialPort* port, int timeStamps, int lineSize, int terminator);

    // Drops everything unread and every time stamp.
    void Reset();
    // The next byte 0-255, or -1 when nothing is unread.
    int GetByte();
    bool HasData();
    int WaitForData(int ms);
    bool HasTimeStamps();
    // Unread bytes, 0-65 535.
    int BytesAvailable();
    int FillPercent();
    float FillFraction();
    // Milliseconds between the last time stamp recorded and the last one handed out.
    double TimeLag();

    // Up to length bytes, after waiting up to 1000 ms for data: the count, 0 when nothing
    // came, kSerialNotOpen, kSerialNoLineBuffer for length <= 0.
    int ReadBlock(void* buffer, int length);
    // The next line with its terminator and a NUL (destination holds line size + 3 bytes):
    // its length, 0 while the line is incomplete (the part read is kept), or a negative
    // SerialCode. Waits up to 100 ms when nothing is unread.
    int ReadLine(char* destination);
    // The same without waiting; kSerialLineTooLong as soon as the buffer is full.
    int ReadLineNoWait(char* destination);
    // ReadLine with the line's arrival time (ms since 1970) in *stamp.
    int ReadLineStamped(char* destination, double* stamp);
    // The line without its terminator and one trailing CR, followed by its local arrival
    // time: " mm/dd/yy HH:MM:SS.mmm" and CR LF.
    int ReadTimeStampedLine(char* destination, double* stamp);
    // A line editor on received text: BEL beeps, BS steps back, CR returns to column 0, LF
    // ends the line (*done = 1). Returns whether anything changed.
    int ReadTerminal(char* buffer, int limit, int* cursor, int* done, int* length);

    int WriteByte(int byte);
    int WriteBlock(const void* bytes, int count);
    int WriteBlockWait(const void* bytes, int count);

private:
    friend class CSerialPort;

    // Under the ring mutex.
    bool EmptyLocked() const;
    int TakeLocked();
    void ResetLocked();
    // Moves unread bytes into the line buffer until the terminator: *ended then says the
    // line is complete (NUL-terminated in m_line, the terminator kept when asked) and its
    // length is returned; otherwise the part read stays for the next call. A negative
    // SerialCode drops the line. stopWhenFull: report a full buffer before taking a byte.
    int CollectLine(bool stopWhenFull, bool keepTerminator, bool* ended);
    // The checks every line read starts with: 0 when the client can read lines.
    int LineReadError() const;
    bool PopStamp(TimeStamp& stamp);

    CSerialPort* m_port = nullptr;
    int m_readPos = 0;
    int m_lineFill = 0;
    int m_lineSize = 0;
    int m_timeStamps = 0;
    int m_terminator = -1;
    int m_slot = -1;
    AutoResetEvent m_dataEvent;
    AutoResetEvent m_terminatorEvent;
    std::vector<TimeStamp> m_queue;
    int m_queueWrite = 0;
    int m_queueRead = 0;
    double m_lastStampRead = 0;
    double m_lastStampStored = 0;
    std::vector<char> m_line;
};

// The local arrival time a stamped line ends with, " mm/dd/yy HH:MM:SS." (the year whole
// from 2051), of seconds since 1970-01-01 UTC; the length written.
int ArrivalTimeText(std::int64_t seconds, char* out, std::size_t size);

}  // namespace tarvex
