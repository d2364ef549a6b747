/*
 * Describes a coordinate system by having the library expand its code into PROJ options and then
 * reading those options as text. DescribeCs asks the library object whether the system is lat/long
 * or geocentric, and gets the datum shift and the unit from the two helpers, which work on any
 * option string.
 */
#include "positioning/cs_description.h"

#include <cstdlib>

#include "platform/c_locale.h"
#include "positioning/proj_library.h"

namespace tarvex {

void GetProjUnitsName(const std::string& options, std::string& name) {
    static const struct {
        const char* value;
        const char* name;
    } kUnits[] = {{"km", "Kilometer"},
                  {"m", "Meter"},
                  {"dm", "Decimeter"},
                  {"cm", "Centimeter"},
                  {"mm", "Millimeter"},
                  {"kmi", "International Nautical Mile"},
                  {"in", "International Inch"},
                  {"ft", "International Foot"},
                  {"yd", "International Yard"},
                  {"mi", "International Statute Mile"},
                  {"fath", "International Fathom"},
                  {"ch", "International Chain"},
                  {"us-in", "U.S. Surveyor's Inch"},
                  {"us-ft", "U.S. Surveyor's Foot"},
                  {"us-yd", "U.S. Surveyor's Yard"},
                  {"us-ch", "U.S. Surveyor's Chain"},
                  {"us-mi", "U.S. Surveyor's Statute Mile"},
                  {"ind-yd", "Indian Yard"},
                  {"ind-ft", "Indian Foot"},
                  {"ind-ch", "Indian Chain"}};
    // Set first, so that it stands both when there is no "+units=" and when the value is not in
    // the table.
    name = "Not defined";
    const size_t at = options.find("+units=");
    if (at == std::string::npos) return;
    // Skips the 7 characters of "+units=". From "+units=us-ft +no_defs" the value is "us-ft"; it
    // is compared whole, so "mi" is not taken for "m".
    const size_t from = at + 7;
    const size_t end = options.find_first_of(" \t", from);
    const std::string value = options.substr(from, end == std::string::npos ? end : end - from);
    for (const auto& u : kUnits)
        if (value == u.value) name = u.name;
}

int HasDatumTransformation(const std::string& options) {
    if (options.find("+datum=") != std::string::npos) return 1;
    const size_t at = options.find("+towgs84=");
    if (at == std::string::npos) return 0;
    // strtod uses the locale's decimal sign. Where that is a comma, it would read "0,5" as one
    // number and swallow the separator between two values.
    CLocaleScope c;
    const char* p = options.c_str() + at + 9;
    // The option holds at most seven numbers, and one that is not 0 settles the answer. "0,0,0"
    // ends after three with 0, while "0,0,0,0,0,1.5" returns 1 at the sixth.
    for (int i = 0; i < 7; ++i) {
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        // strtod leaves end at p when it finds no number, as after a trailing comma.
        if (end == p) break;
        if (v != 0) return 1;
        p = end;
        if (*p != ',') break;
        ++p;
    }
    return 0;
}

CsDescription DescribeCs(const std::string& code) {
    CsDescription d;
    std::string reason;
    auto crs = projlib::Crs::Create("+init=" + code, &reason);
    bool latLong = false, geocentric = false, datum = false;
    std::string units = "Not defined";
    if (crs) {
        d.resolved = true;
        d.expansion = crs->Expansion();
        latLong = crs->IsLatLong();
        geocentric = crs->IsGeocentric();
        datum = HasDatumTransformation(d.expansion) != 0;
        GetProjUnitsName(d.expansion, units);
    }
    // For an unresolved code the flags are still false, so the text takes the Cartesian form with
    // undefined units.
    d.text = latLong ? "WARNING: Lat/Long CS," : "Cartesian CS,";
    if (geocentric) d.text += "Geocentric,";
    if (datum) d.text += "Datum transformation,";
    d.text += latLong ? std::string("Units: degrees") : "Units: " + units;
    return d;
}

}  // namespace tarvex
