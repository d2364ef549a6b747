/*
 * Keeps the presets as one table of kind, name and regular expression and copies it into three
 * parallel lists, where index i means the same preset in each. Table order is list order, so a row
 * inserted in the middle shifts the index of those after it.
 */
#include "settings/base_gps_presets.h"

namespace tarvex {
namespace {

struct Preset {
    std::uint16_t kind;
    const char* name;
    const char* pattern;
};

// The six skipped fields lie between the status A and the date:
// "RMC,101530.5,A,1,N,2,E,3,4,250607" gives 10, 15, 30.5 and then 25, 06, 07.
constexpr const char* kRmc =
    R"(RMC,(?<hh>\d\d)(?<mm>\d\d)(?<ss>\d{2}(\.\d+)?),A,([^,]*,){6}(?<dd>\d\d)(?<mt>\d\d)(?<yy>\d\d))";

// Not every row captures a full date: the GGA rows have none, "Quenda PPS" has no named groups,
// and yy takes four digits in the ZDA row but two elsewhere.
constexpr Preset kPresets[] = {
    {0, "T430 Base Station data",
     R"((?<hh>\d\d):(?<mm>\d\d):(?<ss>\d\d[.]*(\d)*)[ \t]+(?<mt>\d\d)/(?<dd>\d\d)/(?<yy>\d\d).*$)"},
    {0, "Quenda data",
     R"((?<mt>\d\d)/(?<dd>\d\d)/(?<yy>\d\d)[ \t]+(?<hh>\d\d):(?<mm>\d\d):(?<ss>\d\d[.]*(\d)*).*$)"},
    {1, "GPS GGA (needs date)", R"(GGA,(?<hh>\d\d)(?<mm>\d\d)(?<ss>\d\d))"},
    {1, "GPS ZDA",
     R"(ZDA,(?<hh>\d\d)(?<mm>\d\d)(?<ss>\d\d.*\d*),(?<dd>\d\d),(?<mt>\d\d),(?<yy>\d\d\d\d))"},
    {1, "GPS RMC", kRmc},
    {2, "430 PPS",
     R"(^21[ \t]+(?<hh>\d\d):(?<mm>\d\d):(?<ss>\d\d[.]*(\d)*)[ \t]+(?<mt>\d\d)/(?<dd>\d\d)/(?<yy>\d\d))"},
    {2, "Quenda PPS", R"(^\dAAAAAAA)"},
    {0, "Generic date, time (US)",
     R"((?<mt>\d\d)/(?<dd>\d\d)/(?<yy>\d\d)[ \t]+(?<hh>\d\d):(?<mm>\d\d):(?<ss>\d\d[.]*(\d)*))"},
    {0, "Generic time, date (US)",
     R"((?<hh>\d\d):(?<mm>\d\d):(?<ss>\d\d[.]*(\d)*)[ \t]+(?<mt>\d\d)/(?<dd>\d\d)/(?<yy>\d\d))"},
    {0, "GPS RMC data", kRmc},
    {0, "GPS GGA data", R"(GGA,(?<hh>\d\d)(?<mm>\d\d)(?<ss>\d{2}(\.\d+)?))"},
};

}  // namespace

void FillBaseGpsPresets(std::vector<std::uint16_t>& kinds, std::vector<std::string>& names,
                        std::vector<std::string>& patterns) {
    kinds.clear();
    names.clear();
    patterns.clear();
    for (const Preset& p : kPresets) {
        kinds.push_back(p.kind);
        names.emplace_back(p.name);
        patterns.emplace_back(p.pattern);
    }
}

}  // namespace tarvex
