/*
 * Turns two smooth formulas into the text files a simulation reads, then points the settings at
 * them. The formulas are also callable on their own, so a result can be compared with the exact
 * input. The folder must outlive the use of the settings, which hold only paths into it.
 */
#include "support/towed_survey.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

#include "settings/settings.h"
#include "support/temp_dir.h"

namespace tarvex::test {

double TowedGeology(double d) { return 80.0 * std::sin(d / 450.0) + 40.0 * std::cos(d / 185.0); }
double TowedVariation(double t) { return 15.0 * std::sin(2.0 * std::numbers::pi * t / 400.0); }

void PrepareTowedSurvey(const TempDir& dir, Settings& s, const std::string& output) {
    std::ostringstream base, profile;
    base << "DATE TIME FIELD\r\n";
    for (int i = 0; i <= 2000; ++i) {
        char line[80];
        // Second 100 gives "05/15/03 10:01:40 50015.0000", a quarter of the way through the 400 s
        // variation.
        std::snprintf(line, sizeof line, "05/15/03 %02d:%02d:%02d %.4f\r\n", 10 + i / 3600,
                      i / 60 % 60, i % 60, 50000.0 + TowedVariation(i));
        base << line;
    }
    // 401 values 25 m apart reach 10000 m, the distance covered in 2000 s at 5 m/s.
    for (int j = 0; j <= 400; ++j) profile << TowedGeology(25.0 * j) << "\r\n";
    s.kvr.m_strSimMagFile = dir.Write("profile.dat", profile.str()).string();
    s.kvr.m_nSimMagColumn = 0;
    s.kvr.m_strSimBaseFile = dir.Write("base.dat", base.str()).string();
    s.kvr.m_nSimBaseHeader = 1;
    // Columns count from zero: date 0, time 1, field 2.
    s.kvr.m_nSimBaseFieldColumn = 2;
    s.kvr.m_nSimBaseTimeColumn = 1;
    s.kvr.m_nSimBaseDateColumn = 0;
    s.kvr.m_nSimBaseTimeFormat = 1;
    s.kvr.m_bSimAllBaseData = 1;
    s.kvr.m_bSimConstantSpeed = 1;
    s.kvr.m_nSimSpeedUnits = 2;
    s.kvr.m_dSimBoatSpeed = 5.0;
    s.kvr.m_dSimMagRate = 1.0;
    s.kvr.m_dSimSeparation = 200.0;
    s.kvr.m_strSimOutputFile = (dir / output).string();
}

}  // namespace tarvex::test
