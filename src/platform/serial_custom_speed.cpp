/*
 * Replaces only the speed bits of the termios2 settings read back from the device; its character
 * format and modes stay unchanged.
 */
#include "platform/serial_custom_speed.h"

#include <sys/ioctl.h>

#include <asm/termbits.h>

namespace tarvex {

bool SetCustomLineSpeed(int fd, int baud) {
    termios2 tio{};
    if (::ioctl(fd, TCGETS2, &tio) != 0) return false;
    tio.c_cflag &= ~CBAUD;
    tio.c_cflag |= BOTHER;
    tio.c_ispeed = static_cast<speed_t>(baud);
    tio.c_ospeed = static_cast<speed_t>(baud);
    return ::ioctl(fd, TCSETS2, &tio) == 0;
}

}  // namespace tarvex
