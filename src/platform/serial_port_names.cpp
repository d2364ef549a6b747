/*
 * Maps the tty devices the kernel lists, or the paths in an environment variable, to numbered COM
 * ports. ScanSerialPorts does the actual lookup; the listing and lookup functions after it run a
 * fresh scan per call and reshape its result, so two calls can differ when a device is plugged in
 * between. ComNumberOfName goes the other way, from a displayed name back to its number, and
 * touches no device.
 */
#include "platform/serial_port_names.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace tarvex {

namespace {

namespace fs = std::filesystem;

// Splits "ttyUSB12" into "ttyUSB" and 12 (-1 without a trailing number).
std::pair<std::string, long> SplitName(const std::string& name) {
    std::size_t end = name.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1]))) --end;
    if (end == name.size()) return {name, -1};
    return {name.substr(0, end), std::strtol(name.c_str() + end, nullptr, 10)};
}

// Comparing prefix and number as a pair sorts by value within a prefix: ttyUSB2 comes before
// ttyUSB10, which plain text order would reverse.
bool NaturalLess(const std::string& a, const std::string& b) { return SplitName(a) < SplitName(b); }

// Built-in 8250 ports are always listed by the kernel; only those whose UART type is
// known (not 0, "unknown") exist as hardware.
bool UartKnown(const fs::path& ttyDir) {
    std::ifstream in(ttyDir / "type");
    int type = 0;
    // A missing or unreadable type file makes the extraction fail, so the port counts as absent.
    return in >> type && type != 0;
}

bool FromEnvironment(std::vector<SerialPort>& ports) {
    const char* list = std::getenv("TARVEX_SERIAL_PORTS");
    if (!list || !*list) return false;
    std::string text(list);
    std::size_t start = 0;
    int number = 1;
    while (start <= text.size()) {
        std::size_t end = text.find(':', start);
        if (end == std::string::npos) end = text.size();
        // Empty pieces are skipped without using up a number: "/dev/a::/dev/b" gives COM1 and
        // COM2. The last piece ends at text.size(), which puts start one past it and ends the
        // loop.
        if (end > start) ports.push_back({number++, text.substr(start, end - start)});
        start = end + 1;
    }
    return true;
}

}  // namespace

// The reference is modifiable and default arguments are evaluated at each call, so a change made
// through it reaches later scans that name no roots.
SerialScanRoots& DefaultSerialScanRoots() {
    static SerialScanRoots roots;
    return roots;
}

bool ScanSerialPorts(std::vector<SerialPort>& ports, const SerialScanRoots& roots) {
    ports.clear();
    // A non-empty variable wins even if it holds only separators; the list is then empty, yet the
    // scan counts as successful.
    if (FromEnvironment(ports)) return true;
    std::error_code ec;
    fs::directory_iterator it(roots.sysClassTty, ec);
    if (ec) return false;
    std::vector<std::string> uarts, others;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        // Only ttys backed by a device are serial lines (consoles and ptys have none).
        if (!fs::exists(entry.path() / "device", ec)) continue;
        if (name.rfind("ttyS", 0) == 0 && SplitName(name).second >= 0) {
            if (UartKnown(entry.path())) uarts.push_back(name);
        } else {
            others.push_back(name);
        }
    }
    std::sort(uarts.begin(), uarts.end(), NaturalLess);
    std::sort(others.begin(), others.end(), NaturalLess);
    int next = 1;
    for (const std::string& name : uarts) {
        const int number = static_cast<int>(SplitName(name).second) + 1;
        ports.push_back({number, (roots.dev / name).string()});
        // Ascending order leaves next one above the highest UART: ttyS0 and ttyS4 are COM1 and
        // COM5, and the first other device becomes COM6. Without UARTs the others start at COM1.
        next = number + 1;
    }
    for (const std::string& name : others) ports.push_back({next++, (roots.dev / name).string()});
    return true;
}

namespace {

std::string PortName(int number, const std::string& device) {
    const std::string name = "COM" + std::to_string(number);
    return device.empty() ? name : name + " (" + device + ")";
}

}  // namespace

int ListSerialPortNames(std::vector<std::string>& names, const SerialScanRoots& roots) {
    names.clear();
    std::vector<SerialPort> ports;
    if (!ScanSerialPorts(ports, roots)) return 0;
    for (const SerialPort& port : ports) names.push_back(PortName(port.number, port.device));
    return 1;
}

std::vector<std::string> NumberedPortNames(int count, const SerialScanRoots& roots) {
    std::vector<SerialPort> ports;
    // The result can be ignored: a failed scan leaves ports empty, so the names come out without a
    // device.
    ScanSerialPorts(ports, roots);
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n) {
        std::string device;
        for (const SerialPort& port : ports)
            if (port.number == n) device = port.device;
        names.push_back(PortName(n, device));
    }
    return names;
}

void FindSerialPortNumbers(std::vector<int>& numbers, const SerialScanRoots& roots) {
    numbers.clear();
    std::vector<SerialPort> ports;
    ScanSerialPorts(ports, roots);
    for (const SerialPort& port : ports) numbers.push_back(port.number);
    std::sort(numbers.begin(), numbers.end());
}

void FillComPortList(std::vector<std::string>& entries, const SerialScanRoots& roots) {
    std::vector<int> numbers;
    FindSerialPortNumbers(numbers, roots);
    for (int n : numbers) entries.push_back("COM" + std::to_string(n) + ":");
}

int ComNumberOfName(const std::string& name) {
    for (std::size_t i = 0; i + 3 <= name.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(name[i])) == 'C' &&
            std::toupper(static_cast<unsigned char>(name[i + 1])) == 'O' &&
            std::toupper(static_cast<unsigned char>(name[i + 2])) == 'M') {
            const char* digits = name.c_str() + i + 3;
            if (!std::isdigit(static_cast<unsigned char>(*digits))) return 0;
            const long n = std::strtol(digits, nullptr, 10);
            // strtol stops at the first non-digit, so "COM10 (/dev/ttyUSB0)" gives 10. It
            // saturates on overflow, so a huge number also fails the upper limit and gives 0.
            return n > 0 && n < 100000 ? static_cast<int>(n) : 0;
        }
    }
    return 0;
}

std::string SerialDevicePath(int number, const SerialScanRoots& roots) {
    std::vector<SerialPort> ports;
    ScanSerialPorts(ports, roots);
    for (const SerialPort& port : ports)
        if (port.number == number) return port.device;
    return {};
}

}  // namespace tarvex
