// The classic termios table of line speeds. Rates outside it (14 400, 56 000, 128 000 and
// 256 000 baud) are set through termios2; see serial_custom_speed.h.
#pragma once

#include <termios.h>

namespace tarvex {

// The termios code of baud, or 0 when the rate is not in the classic table.
speed_t ClassicLineSpeed(int baud);

}  // namespace tarvex
