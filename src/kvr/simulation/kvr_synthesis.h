// The recording of a towed two-sensor gradiometer, made up: a master and a slave
// magnetometer a fixed distance apart move along a straight track over a known field
// profile at the boat's speed, while the field also varies in time as a base station
// recorded it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tarvex {

// Told the percentage done and what is going on; a non-zero answer asks the work to stop
// (what was made so far is kept).
using SimulationProgress = std::function<int(int percent, const std::string& status)>;

struct KvrSynthesis {
    std::vector<double> master, slave, variation, distance, time;
    int samples = 0;       // the samples planned from the base-station span
    int kept = 0;          // the samples made (the slave ran off the profile, or a stop)
    bool stopped = false;  // the progress asked to stop: the samples are a cut-short run's
    double meanSpacing = 0.0;
};

// Samples at `rate` Hz over the base-station span [first, last time]; speeds in m/s at
// speedTimes (seconds), base values at baseTimes, the profile's points spread evenly over
// the track, the slave `separation` metres ahead of the master along it. The mean variation
// is removed and the centred variation added to master and slave. Returns 1, or 0 with the
// reason in message (then out holds nothing).
int CreateKvrdata(const double* speeds, const double* speedTimes, int speedCount,
                  const double* base, const double* baseTimes, int baseCount, const double* profile,
                  int profileCount, double separation, double rate, KvrSynthesis& out,
                  std::string& message, const SimulationProgress& progress = nullptr);

// value_i += dc + amplitude * sin(2 pi i / (period * rate)) for a positive period, else
// value_i += dc.
void AddSlaveNoise(double* values, int n, double rate, double dc, double amplitude, double period);

// Makes a speed log cover [t0, t1]: cut to the window with end points interpolated, or
// extended with the first or last speed where the log starts late or ends early; a log
// wholly outside the window becomes one constant speed. Returns false when memory runs out.
bool FitSpeedToWindow(std::vector<double>& times, std::vector<double>& speeds, double t0,
                      double t1);

// Speeds in the units of the list (0 knot, 1 km/h, 2 m/s) to m/s.
double SpeedToMetresPerSecond(double speed, int units);

}  // namespace tarvex
