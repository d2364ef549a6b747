// Files of GPS positions that other programs and receivers write (GPX, NMEA logs). They are
// no surveys: the GPS data download wizard converts them. The open chain recognises them
// only to tell the user so, instead of letting a logger's reader fail on them.
#pragma once

#include <string>
#include <string_view>

#include "model/open/file_format.h"

namespace tarvex {

enum class GpsPositionFile { None, Gpx, Nmea };

// From the first bytes of a file: GPX (XML with a <gpx> element) or an NMEA log (its lines
// are NMEA sentences, maybe after a few lines of comments or text; also written as UTF-16).
// A logger's GPS log, whose sentences carry the logger's date and time stamp, is neither.
GpsPositionFile SniffGpsPositionFile(std::string_view head);

// Claims a GPX or NMEA file and says where it goes; declines every other file.
OpenResult OpenGpsPositionFile(const std::string& path);

// GPX files and NMEA logs as a file format: claimed only to say that the GPS wizard converts
// them. They are no surveys, and are recognised before the loggers' readers, which would take
// an NMEA log for theirs and fail.
FileFormat GpsPositionFileFormat();

}  // namespace tarvex
