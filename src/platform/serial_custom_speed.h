// Line speeds outside the classic termios table (14 400, 56 000, 128 000, 256 000 baud) are
// set through termios2 with BOTHER; its header cannot share a file with <termios.h>.
#pragma once

namespace tarvex {

// Sets the device's input and output speed to exactly baud; false when refused.
bool SetCustomLineSpeed(int fd, int baud);

}  // namespace tarvex
