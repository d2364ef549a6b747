// What the catalogue shows about a coordinate system: its expanded PROJ options and a
// one-line description (kind, datum shift, units).
#pragma once

#include <string>

namespace tarvex {

// The name of the first "+units=" value ("m" -> "Meter"), "Not defined" otherwise.
void GetProjUnitsName(const std::string& options, std::string& name);

// 1 when the options hold "+datum=", or "+towgs84=" with a value other than 0.
int HasDatumTransformation(const std::string& options);

struct CsDescription {
    bool resolved = false;  // the library knows the code
    std::string expansion;  // "" when not resolved
    std::string text;       // "Cartesian CS,Datum transformation,Units: Meter"
};

// Describes the catalogue code ("epsg:32633"); an unresolvable one reads
// "Cartesian CS,Units: Not defined" with an empty expansion.
CsDescription DescribeCs(const std::string& code);

}  // namespace tarvex
