/*
 * Turns a baud rate written as a plain number into its termios code by a stateless switch.
 */
#include "platform/classic_line_speed.h"

namespace tarvex {

speed_t ClassicLineSpeed(int baud) {
    switch (baud) {
        case 110:
            return B110;
        case 300:
            return B300;
        case 600:
            return B600;
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            // On Linux 0 is also B0, which termios takes as a hang-up, so callers test for it.
            return 0;
    }
}

}  // namespace tarvex
