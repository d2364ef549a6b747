// How the outside GPS converter (gpsbabel) is asked to turn a receiver's track or a GPX/NMEA
// file into the column text of our style file.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

struct GpsBabelJob {
    std::string converter;  // the program's path
    std::string format;     // its input format code ("gpx", "nmea", "garmin", ...)
    std::string source;     // the port for devices, the file for "gpx" and "nmea"
    std::string styleFile;  // our output style
    std::string output;     // where the converted text goes
};

// True for the formats that read a file rather than a device.
bool IsFileFormat(const std::string& format);

// The command as a line of text, for showing and logging: quoted as a shell would need it.
std::string BuildGpsBabelCommand(const GpsBabelJob& job);

// The same arguments as handed to the program (no shell, so no quotes inside them).
std::vector<std::string> GpsBabelArguments(const GpsBabelJob& job);

}  // namespace tarvex
