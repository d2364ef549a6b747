// Tells the user, at the end of an import, how many GPS sentences failed their checksum.
#pragma once

namespace tarvex {

// Shows the count of NMEA checksum errors of the finished import, when there were any,
// and starts the count again from 0.
void ReportNmeaChecksumErrors();

}  // namespace tarvex
