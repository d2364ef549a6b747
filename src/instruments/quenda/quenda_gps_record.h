// GPS records of a Quenda NT GPS log: a GGA or GGK sentence followed by the logger's time
// stamp. With pattern-based GPS parsing on, the program's GPS patterns read them.
#pragma once

#include <string>

#include "instruments/quenda/quenda_record_parsers.h"

namespace tarvex {

// 1 for a fix: values latitude, longitude, quality, dilution, altitude. Latitude and
// longitude are NMEA degrees and minutes, or degrees x 100 when the patterns read them.
int ParseQuendaGpsRecord(const std::string& record, QuendaValues& out);

// Content test of the file-kind sniffing: a GPS sentence with a logger stamp.
int IsQuendaGpsLine(const std::string& record);

}  // namespace tarvex
