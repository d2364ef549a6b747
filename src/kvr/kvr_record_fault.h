// Whether a data record of a KVR database can be read whole: a record whose fields are not
// numbers (a record overwritten with 0xFF bytes reads as NaN in every field) or whose clock
// field is no time of day (seconds 75) is refused with the reason, never read on as a reading
// that the walk of a later Save would write twice or at another time.
#pragma once

#include <string>

#include "model/records/kvr_records.h"

namespace tarvex::kvr {

// Why the record cannot be read ("its Time field is not a number", "its seconds 75 are
// outside 0-59"); empty for a sound record.
// A sound record's time of day in seconds goes to secondsOfDay when given: its HHMMSS split
// once, for the check and the time alike.
std::string DataRecordFault(const DataRecord& record, double* secondsOfDay = nullptr);

// The record as the refusal shows it: "line 1, fiducial 101, time 100175".
std::string DataRecordText(int line, const DataRecord& record);

}  // namespace tarvex::kvr
