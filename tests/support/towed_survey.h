// The inputs of a synthetic towed gradiometer survey: a smooth geologic profile and a
// base station recording a sinusoidal variation, 2000 s at 1 Hz from 10:00 on 15 May 2003,
// with the simulation settings that make a 5 m/s, 200 m separation survey of them.
#pragma once

#include <string>

namespace tarvex {
struct Settings;
}

namespace tarvex::test {

class TempDir;

double TowedGeology(double metres);
double TowedVariation(double seconds);

// Writes "profile.dat" and "base.dat" (with a "DATE TIME FIELD" header) into the folder and
// points the settings' [KVR SIMULATION] values at them, the output at `output` there.
void PrepareTowedSurvey(const TempDir& dir, Settings& settings, const std::string& output);

}  // namespace tarvex::test
