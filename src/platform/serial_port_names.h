// Names of the machine's serial ports. The program speaks of ports as "COMn" (the number
// is what the settings store and what the port lists show); on this system each number
// stands for a device path:
//   - ttyS<k> with a known UART type is COM<k+1>;
//   - every other serial device (ttyUSB*, ttyACM*, ttyAMA*, rfcomm*, ...) follows the
//     highest of those, in a stable natural order (ttyACM0 before ttyUSB0 before ttyUSB10).
// TARVEX_SERIAL_PORTS (device paths separated by ':') replaces the scan: its first path is
// COM1, the next COM2, and so on.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarvex {

struct SerialPort {
    int number = 0;      // the n of "COMn"
    std::string device;  // its path, e.g. /dev/ttyUSB0
};

// Where the scan looks; tests point these into a scratch folder.
struct SerialScanRoots {
    std::filesystem::path sysClassTty = "/sys/class/tty";
    std::filesystem::path dev = "/dev";
};

// Where scans look when the caller names no roots: the system's, unless a test points
// them at a made-up tree.
SerialScanRoots& DefaultSerialScanRoots();

// The ports in ascending number order; false when the system could not be asked (no
// sysfs), in which case the list is empty.
bool ScanSerialPorts(std::vector<SerialPort>& ports,
                     const SerialScanRoots& roots = DefaultSerialScanRoots());

// Entries "COMn (/dev/...)" for the port combo boxes; 1 when the scan worked (the list may
// still be empty), 0 when not (callers then list "COM1".."COM256" themselves).
int ListSerialPortNames(std::vector<std::string>& names,
                        const SerialScanRoots& roots = DefaultSerialScanRoots());

// "COM1".."COM<count>", each with its device beside it where the machine has that port
// ("COM1 (/dev/ttyS0)"): for the lists that offer every number, present or not.
std::vector<std::string> NumberedPortNames(int count,
                                           const SerialScanRoots& roots = DefaultSerialScanRoots());

// The COM numbers present, ascending.
void FindSerialPortNumbers(std::vector<int>& numbers,
                           const SerialScanRoots& roots = DefaultSerialScanRoots());

// Appends "COM%d:" for each number present, ascending.
void FillComPortList(std::vector<std::string>& entries,
                     const SerialScanRoots& roots = DefaultSerialScanRoots());

// The number following the first "COM" (any letter case) of a port entry such as "COM3",
// "com7", "COM10 (/dev/ttyUSB0)" or "COM4:"; 0 when there is none or it is not above 0.
int ComNumberOfName(const std::string& name);

// The device path of COM<number>, or "" when no such port is known.
std::string SerialDevicePath(int number, const SerialScanRoots& roots = DefaultSerialScanRoots());

}  // namespace tarvex
