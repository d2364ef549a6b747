// The name of a document made from another file's data (a GPS map drawn from a survey's
// sentences, the positions of a converted GPS track): it lies beside that file and says
// what it is, so that no Save can mistake it for the file it came from.
#pragma once

#include <string>

namespace tarvex {

inline constexpr const char* kGpsMapKind = "GPS map";

// "<folder>/<name without extension> (<kind>)": "/data/gps.stn" gives "/data/gps (GPS map)".
std::string DerivedDocumentPath(const std::string& source, const std::string& kind);

}  // namespace tarvex
