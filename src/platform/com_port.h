// A small serial layer without threads for talking to an instrument byte by byte: open a
// port by its COM index, read and write single bytes with time-outs, assemble delimited
// text lines from one or several ports, feed emulated input, count what came. Failures
// are reported by a line on stderr and the return value; nothing is shown to the user.
// Ports are named through the COM resolver (serial_port_names.h).
#pragma once

#include <termios.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tarvex {

struct TComPort {
    int portIndex = 0;  // COM number - 1
    std::vector<char> lineBuffer;
    std::vector<char> readBuffer;
    int lineLimit = 0;  // buffer size - 2
    char delimiter1 = '\n', delimiter2 = '\n';
    int synchronised = 0;
    int lineLength = 0;
    int lineFill = 0;
    int errorCount = 0;  // lines discarded (too long, or no room in the caller's output)
    int discard = 0;     // the current line overflowed and is dropped at its delimiter
    int textCount = 0;   // non-delimiter bytes received
    int lineCount = 0;   // lines delivered
    int byteCount = 0;   // all bytes received
    int baudRate = 0, parity = 0, stopBits = 0, dataBits = 8;
    int overlapped = 0;  // the port takes part in ComWaitAll
    int fd = -1;
    std::string device;
    termios saved{};                // as found at open, restored at close
    int readPos = 0, readFill = 0;  // cursor of ComReadByte over the read buffer
    bool lineLost = false;          // ComReadByte found the line hung up: nothing more will come
    int pendingBytes = 0;           // bytes ComWaitAll read for ComReadLines
    int slot = -1;                  // index in the wait table
    static constexpr int kEmulationSize = 2048;
    char emulation[kEmulationSize] = {};
    int emulationFill = 0;
    int realDevice = 1;  // emulated input is used only when this is 0
};

// Empties the table of ports ComWaitAll waits on (10 slots).
void ComInitTable();

// Opens COM<portIndex + 1> raw: the baud rate as given when it is one of 110, 300, 600,
// 1200, 2400, 4800, 19200, 38400, 57600, 115200, else 9600; parity 1 odd, 2 even, 3 mark,
// else none; stop 2 two stop bits, else one; no flow control; DTR and RTS low; exclusive.
// overlapped enters the port in the ComWaitAll table. Null on failure.
TComPort* ComOpen(int portIndex, int baud, int parity, int stop, int dataBits, int bufferSize,
                  char delimiter, int overlapped);
// The termios character size of 5-8 data bits (8 for any other count).
tcflag_t CharacterSizeFlag(int dataBits);
// The raw line settings ComOpen asks for (the rest of tio as found).
void ApplyLineSettings(termios& tio, int baud, int parity, int stop, int dataBits);
// A port without a device, fed by ComEmulateInput (for tests and replays).
TComPort* ComOpenEmulated(int portIndex, int bufferSize, char delimiter);
// Restores the line settings found at open, closes and frees. Always 0.
int ComClose(TComPort* port);

// The next byte, sign-extended (0x80-0xFF come back negative) with *got = 1; or 0 with
// *got = 0 when nothing arrived within the time-out. Only the first byte is waited for.
int ComReadByte(TComPort* port, double seconds, int* got);
// The device hung up or failed under ComReadByte (a cable pulled, an adapter unplugged, the
// other side of a pseudo-terminal gone); the bytes read before are all there is.
bool ComLineLost(const TComPort* port);
// 0 on success, -1 on failure or a short write.
int ComWriteByte(TComPort* port, int byte, double seconds);
// The text followed by one CR.
int ComWriteLine(TComPort* port, const std::string& text);

// Appends the complete lines received (each with its delimiter) to output while they fit
// within outputSize bytes; returns how many.
int ComReadLines(TComPort* port, std::string& output, std::size_t outputSize);
// Appends to the emulation buffer of a port that is not a real device.
void ComEmulateInput(TComPort* port, const char* bytes, int count);
// Waits until any table port has bytes (timeoutMs < 0: without limit); their bytes are
// then ready for ComReadLines. Returns the number of ports that got bytes.
int ComWaitAll(int timeoutMs = -1);
// Waits for a delimiter so that lines start clean; 1 on success, 0 on failure.
int ComSync(TComPort* port, double seconds);
void ComPrintStatistics(std::FILE* stream, const TComPort* port);

}  // namespace tarvex
