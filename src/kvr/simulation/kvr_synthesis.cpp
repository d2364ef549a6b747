/*
 * Makes the samples of a towed master and slave magnetometer by linear interpolation in a speed
 * log, a base-station record and a field profile. CreateKvrdata goes over one time grid in passes:
 * it integrates speed into distance, looks up the profile at both sensor positions, then adds the
 * centred time variation to both. The profile is stretched over the track, so the distances must
 * be complete before the first lookup. FitSpeedToWindow and SpeedToMetresPerSecond prepare the
 * speeds beforehand, and AddSlaveNoise alters the slave afterwards.
 */
#include "kvr/simulation/kvr_synthesis.h"

#include <cmath>
#include <new>
#include <numbers>

namespace tarvex {
namespace {

// The first interval [t_i, t_i+1] holding x, searched from `from` on; -1 when none does.
int IntervalFrom(const double* t, int n, double x, int from) {
    // A time shared by two intervals belongs to the earlier one: for times 0, 10, 20 and x = 10
    // the answer is 0. Callers whose x rises pass the previous answer as `from`, so the search
    // does not start over for each sample. Fewer than two times give -1.
    for (int i = from < 0 ? 0 : from; i + 1 < n; ++i)
        if (t[i] <= x && x <= t[i + 1]) return i;
    return -1;
}

double Between(const double* t, const double* v, int i, double x) {
    const double span = t[i + 1] - t[i];
    // Two equal times would divide by zero; the earlier value is used instead.
    if (span == 0.0) return v[i];
    return v[i] + (v[i + 1] - v[i]) * (x - t[i]) / span;
}

}  // namespace

double SpeedToMetresPerSecond(double speed, int units) {
    switch (units) {
        case 0:
            return speed * 0.514444;
        case 1:
            return speed * 0.277777778;
        default:
            return speed;
    }
}

void AddSlaveNoise(double* values, int n, double rate, double dc, double amplitude, double period) {
    for (int i = 0; i < n; ++i) {
        // period * rate is the number of samples in one cycle: 2 s at 10 Hz gives 20, so sample 5
        // sits at the sine's peak and gets dc + amplitude. The test on the period keeps zero out
        // of the divisor; the rate must be non-zero as well.
        if (period > 0.0)
            values[i] += dc + amplitude * std::sin(2.0 * std::numbers::pi * i / (period * rate));
        else
            values[i] += dc;
    }
}

bool FitSpeedToWindow(std::vector<double>& times, std::vector<double>& speeds, double t0,
                      double t1) {
    const int m = static_cast<int>(times.size());
    // An empty log stays empty and still counts as success; CreateKvrdata then refuses it for
    // having no speeds.
    if (m == 0) return true;
    try {
        const double first = times.front(), last = times.back();
        if (t0 >= last || t1 <= first) {
            // A window after the log takes the last speed, one before it the first: a log over 0
            // to 20 and a window of 30 to 40 give the speed logged at 20.
            const double v = t0 >= first ? speeds.back() : speeds.front();
            times = {t0, t1};
            speeds = {v, v};
            return true;
        }
        std::vector<double> t, v;
        t.reserve(m + 2);
        v.reserve(m + 2);
        int from = 0, to = m - 1;
        if (first <= t0) {
            const int i = IntervalFrom(times.data(), m, t0, 0);
            if (i >= 0) {
                // Log points up to t0 are replaced by one interpolated point. With times 0, 10,
                // 20, speeds 2, 4, 6 and the window 5 to 15, this stores (5, 3), the loop below
                // copies (10, 4), and the end point is (15, 5).
                from = i + 1;
                t.push_back(t0);
                v.push_back(Between(times.data(), speeds.data(), i, t0));
            }
        } else {
            t.push_back(t0);
            v.push_back(speeds.front());
        }
        double endTime = 0.0, endSpeed = 0.0;
        bool end = false;
        if (t1 <= last) {
            // The search starts one interval back because t1 may lie in the same interval as t0.
            // For a window of 12 to 18 in the log above, `from` is 2 and j is 1, so the copy loop
            // runs zero times and only the two end points remain.
            const int j = IntervalFrom(times.data(), m, t1, from > 0 ? from - 1 : 0);
            if (j >= 0) {
                to = j;
                endTime = t1;
                endSpeed = Between(times.data(), speeds.data(), j, t1);
                end = true;
            }
        } else {
            endTime = t1;
            endSpeed = speeds.back();
            end = true;
        }
        for (int k = from; k <= to; ++k) {
            t.push_back(times[k]);
            v.push_back(speeds[k]);
        }
        if (end) {
            t.push_back(endTime);
            v.push_back(endSpeed);
        }
        // The caller's vectors are replaced only once both new ones are complete, so running out
        // of memory while building them leaves the log as it was.
        times = std::move(t);
        speeds = std::move(v);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

int CreateKvrdata(const double* speeds, const double* speedTimes, int speedCount,
                  const double* base, const double* baseTimes, int baseCount, const double* profile,
                  int profileCount, double separation, double rate, KvrSynthesis& out,
                  std::string& message, const SimulationProgress& progress) {
    out = KvrSynthesis{};
    if (baseCount < 1 || speedCount < 1 || rate <= 0.0) {
        message = "CreateKvrdata: Can not interpolate variation";
        return 0;
    }
    const double dt = 1.0 / rate;
    const double t0 = baseTimes[0], t1 = baseTimes[baseCount - 1];
    // Truncation drops a last part step: 10.1 s at 4 Hz gives 40 steps and so 41 samples, the
    // first at t0. The test that follows also turns away a NaN, and its upper bound keeps the
    // count within an int.
    const double steps = std::trunc((t1 - t0) / dt);
    // Base times that run backwards leave no span to sample.
    if (!(steps >= 0.0) || steps > 1e9) {
        message = "CreateKvrdata: Can not interpolate variation";
        return 0;
    }
    const int n = static_cast<int>(steps) + 1;
    try {
        out.master.resize(n);
        out.slave.resize(n);
        out.variation.resize(n);
        out.distance.resize(n);
        out.time.resize(n);
    } catch (const std::bad_alloc&) {
        out = KvrSynthesis{};
        message = "CreateKvrData: Can not allocate memory";
        return 0;
    }
    out.samples = n;

    // Distance along the track from the speed at each sample.
    int interval = 0;
    double previousSpeed = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = t0 + i * dt;
        double speed;
        if (t <= speedTimes[0]) {
            speed = speeds[0];
        } else if (t >= speedTimes[speedCount - 1]) {
            speed = speeds[speedCount - 1];
        } else {
            // The times rise from sample to sample, so the search resumes at the last interval
            // found. Times outside the log were handled above by holding its first or last speed.
            interval = IntervalFrom(speedTimes, speedCount, t, interval);
            if (interval < 0) {
                out = KvrSynthesis{};
                message = "CreateKvrdata: Can not interpolate positions.";
                return 0;
            }
            speed = Between(speedTimes, speeds, interval, t);
        }
        // Trapezoid rule: the mean of the two speeds times the step. Going from 2 to 4 m/s in 0.5
        // s adds 1.5 m.
        out.distance[i] = i == 0 ? 0.0 : out.distance[i - 1] + (speed + previousSpeed) * dt / 2.0;
        previousSpeed = speed;
    }

    // The profile's points lie evenly along the whole track.
    const double start = out.distance[0];
    const double end = out.distance[n - 1];
    // 101 points over a 500 m track lie 5 m apart. A single point, or a track of no length, gives
    // 0, and profileAt then answers with the first value for positions within the track.
    const double spacing = profileCount > 1 ? (end - start) / (profileCount - 1) : 0.0;
    const auto profileAt = [&](double d, double& value) {
        if (profileCount < 1 || d < start || d > end) return false;
        if (spacing <= 0.0) {
            value = profile[0];
            return true;
        }
        int j = static_cast<int>((d - start) / spacing);
        // At the very end of the track the division gives the last point, which has no right-hand
        // neighbour, so the last interval is used.
        if (j > profileCount - 2) j = profileCount - 2;
        if (j < 0) j = 0;
        const double x0 = start + j * spacing;
        value = profileCount > 1 ? profile[j] + (profile[j + 1] - profile[j]) * (d - x0) / spacing
                                 : profile[0];
        return true;
    };

    int baseInterval = 0;
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        const double t = t0 + i * dt;
        out.time[i] = t;
        // With a single base value the span is zero and only the sample at t0 exists; such a run
        // ends at the two-sample check below.
        baseInterval = baseCount > 1 ? IntervalFrom(baseTimes, baseCount, t, baseInterval)
                                     : (t == t0 ? 0 : -1);
        if (baseInterval < 0) {
            out = KvrSynthesis{};
            message = "CreateKvrdata: Can not interpolate variation";
            return 0;
        }
        out.variation[i] = baseCount > 1 ? Between(baseTimes, base, baseInterval, t) : base[0];
        if (!profileAt(out.distance[i], out.master[i])) {
            out = KvrSynthesis{};
            message = "CreateKvrdata: Can not interpolate master field value";
            return 0;
        }
        // The slave runs off the profile's end first: there the track ends.
        if (!profileAt(out.distance[i] + separation, out.slave[i])) break;
        // The sample is counted before the progress is asked, so the one at which a stop arrives
        // is kept. The percentage is of the planned samples and can end below 100 when the slave
        // leaves the profile early.
        ++kept;
        if (progress && progress(static_cast<int>(static_cast<long long>(kept) * 100 / n),
                                 "Computing KVR data set...")) {
            out.stopped = true;
            break;
        }
    }

    // The mean spacing divides by kept - 1, so two samples are the least that can be used.
    if (kept < 2) {
        out = KvrSynthesis{};
        message =
            "CreateKvrdata: Fewer than two samples could be made: the field profile is too short "
            "for the "
            "master - slave separation, or the run was stopped.";
        return 0;
    }
    // Cuts off the planned but unused tail, including a master value already stored for the sample
    // at which the slave ran out. The mean below must cover only the kept samples.
    for (auto* series : {&out.master, &out.slave, &out.variation, &out.distance, &out.time})
        series->resize(kept);
    out.kept = kept;
    out.meanSpacing = (out.distance[kept - 1] - out.distance[0]) / (kept - 1);
    double mean = 0.0;
    for (double v : out.variation) mean += v;
    mean /= kept;
    // Variations of 10, 12 and 14 become -2, 0 and 2. Both sensors get the same amount, so the
    // difference between master and slave is unchanged.
    for (int i = 0; i < kept; ++i) {
        out.variation[i] -= mean;
        out.master[i] += out.variation[i];
        out.slave[i] += out.variation[i];
    }
    return 1;
}

}  // namespace tarvex
