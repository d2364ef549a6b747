/*
 * Tells the user once how many checksum errors the run has counted, and stays silent when there
 * were none.
 */
#include "positioning/gps_parsing/nmea_checksum_report.h"

#include <string>

#include "model/document/run_session.h"
#include "platform/message_box.h"

namespace tarvex {

void ReportNmeaChecksumErrors() {
    // A reference, so the reset below clears the run's own counter and the next report starts from
    // zero.
    int& errors = ThisRun().nmeaChecksumErrors;
    if (errors == 0) return;
    ShowMessage("Warning!\n\nThere were " + std::to_string(errors) +
                    " NMEA checksum errors. Please check your\ndata connection!\n\nYou can "
                    "disable checksum verification in\nTarvex Options dialog / GPS",
                MsgIcon::Information);
    errors = 0;
}

}  // namespace tarvex
