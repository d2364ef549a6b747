/*
 * Builds the gpsbabel call for one job in two forms, a quoted line to show and a list of arguments
 * to run. Both carry the same options in the same order, so a change to one belongs in the other.
 */
#include "positioning/gps_babel/babel_command.h"

namespace tarvex {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

bool IsFileFormat(const std::string& format) { return format == "gpx" || format == "nmea"; }

std::string BuildGpsBabelCommand(const GpsBabelJob& job) {
    // Only file sources are quoted; a device port such as usb: goes in bare.
    const std::string source = IsFileFormat(job.format) ? Quoted(job.source) : job.source;
    return Quoted(job.converter) + " -t -i " + job.format + " -f " + source +
           " -x nuketypes,waypoints,routes " + " -o xcsv,style=" + Quoted(job.styleFile) + " -F " +
           Quoted(job.output);
}

std::vector<std::string> GpsBabelArguments(const GpsBabelJob& job) {
    return {"-t",
            "-i",
            job.format,
            "-f",
            job.source,
            "-x",
            "nuketypes,waypoints,routes",
            "-o",
            "xcsv,style=" + job.styleFile,
            "-F",
            job.output};
}

}  // namespace tarvex
