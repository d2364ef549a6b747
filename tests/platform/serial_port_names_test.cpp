/*
 * Checks how serial devices become numbered COM names. The scan tests build a throwaway sysfs
 * tree, then compare the name list, the short entries and the path looked up from a number, which
 * must all agree on the numbering. A list in the environment takes the place of the scan while its
 * SerialPortsEnv object lives. The last test goes the other way, from a name to its number.
 */
#include "platform/serial_port_names.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/serial/serial_ports_env.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;

// A /sys/class/tty look-alike: a tty with a "device" link is a serial line; built-in UARTs
// also say their type (0 = none there).
void AddTty(const fs::path& root, const std::string& name, bool device, int uartType = -1) {
    fs::create_directories(root / name);
    if (device) fs::create_directories(root / name / "device");
    if (uartType >= 0) std::ofstream(root / name / "type") << uartType << "\n";
}

TEST(SerialPortNames, ScanNumbersUartsByTheirIndexAndOthersAfterThem) {
    test::SerialPortsEnv noOverride("");
    test::TempDir dir;
    SerialScanRoots roots{dir / "tty", "/dev"};
    AddTty(roots.sysClassTty, "ttyS9", true, 4);
    AddTty(roots.sysClassTty, "ttyS2", true, 4);
    AddTty(roots.sysClassTty, "ttyS0", true, 0);  // listed by the kernel, no hardware
    AddTty(roots.sysClassTty, "tty0", false);     // a console
    AddTty(roots.sysClassTty, "ttyUSB10", true);
    AddTty(roots.sysClassTty, "ttyUSB2", true);
    AddTty(roots.sysClassTty, "ttyACM0", true);

    // A ttyS line gets its index plus one, so ttyS2 is COM3 and ttyS9 is COM10. The others go on
    // from the highest of these, with ttyUSB2 before ttyUSB10 because their digits are ordered as
    // numbers, not as text.
    std::vector<std::string> names;
    ASSERT_EQ(ListSerialPortNames(names, roots), 1);
    EXPECT_EQ(names, (std::vector<std::string>{"COM3 (/dev/ttyS2)", "COM10 (/dev/ttyS9)",
                                               "COM11 (/dev/ttyACM0)", "COM12 (/dev/ttyUSB2)",
                                               "COM13 (/dev/ttyUSB10)"}));
    std::vector<std::string> entries;
    FillComPortList(entries, roots);
    EXPECT_EQ(entries, (std::vector<std::string>{"COM3:", "COM10:", "COM11:", "COM12:", "COM13:"}));
    EXPECT_EQ(SerialDevicePath(12, roots), "/dev/ttyUSB2");
    // COM1 would be ttyS0, but its type 0 keeps it out of the list, so the number has no path.
    EXPECT_EQ(SerialDevicePath(1, roots), "");
}

TEST(SerialPortNames, EmptyScanWorksAndMissingSysfsFails) {
    test::SerialPortsEnv noOverride("");
    test::TempDir dir;
    fs::create_directories(dir / "tty");
    // The old entry must be gone after the call: the list is replaced, not added to.
    std::vector<std::string> names{"stale"};
    EXPECT_EQ(ListSerialPortNames(names, {dir / "tty", "/dev"}), 1);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(ListSerialPortNames(names, {dir / "absent", "/dev"}), 0);
}

TEST(SerialPortNames, EnvironmentListReplacesTheScan) {
    test::SerialPortsEnv ports("/dev/pts/7:/dev/pts/9");
    test::TempDir dir;
    std::vector<std::string> names;
    // A scan of this absent folder would return 0, so the 1 shows that the environment list was
    // used.
    ASSERT_EQ(ListSerialPortNames(names, {dir / "absent", "/dev"}), 1);
    EXPECT_EQ(names, (std::vector<std::string>{"COM1 (/dev/pts/7)", "COM2 (/dev/pts/9)"}));
    EXPECT_EQ(SerialDevicePath(2), "/dev/pts/9");
    EXPECT_EQ(SerialDevicePath(3), "");
}

TEST(SerialPortNames, NumberAfterCom) {
    const struct {
        const char* name;
        int number;
    } cases[] = {{"COM3", 3},  {"com7", 7}, {"COM10 (/dev/ttyUSB0)", 10},
                 {"COM4:", 4}, {"COM0", 0}, {"COMX", 0},
                 {"CO", 0},    {"ttyS0", 0}};
    for (const auto& c : cases) EXPECT_EQ(ComNumberOfName(c.name), c.number) << c.name;
}

}  // namespace
}  // namespace tarvex
