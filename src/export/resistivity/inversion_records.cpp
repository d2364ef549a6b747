#include "export/resistivity/inversion_records.h"

#include <cmath>
#include <cstdio>
#include <numeric>

namespace tarvex {

bool NearlyEqual(double a, double b) { return a == b || std::fabs(a - b) < 0.00001; }

double ResvCommonSpacing(const double* values, int count) {
    if (count <= 0) return 0.001;
    // Lengths typed as 0.29 m hold 289.99999... mm; the tiny lift keeps them whole without
    // moving a length that really has a fraction of a millimetre (1.0015 m stays 1001 mm).
    auto millimetres = [](double v) {
        return static_cast<long long>(std::trunc(v * 1000.0 + 1e-6));
    };
    const long long bound = millimetres(values[count - 1]);
    if (bound < 2) return 0.001;
    long long divisor = 0;
    for (int i = 0; i < count; ++i) divisor = std::gcd(divisor, std::llabs(millimetres(values[i])));
    // Every divisor of the last value is at most that value, so the greatest common divisor
    // is the largest one the search up to it can find.
    if (divisor < 2 || divisor > bound) return 0.001;
    std::fprintf(stderr, "%lld %d\n", divisor, count);
    return static_cast<double>(divisor) / 1000.0;
}

std::vector<TSpacingOffer> SpacingOffers(double spacing) {
    std::vector<TSpacingOffer> offers;
    for (int d = 1; d <= 10; ++d) {
        char text[64];
        std::snprintf(text, sizeof text, "%.4lf", spacing / d);
        const std::string s = text;
        if (d == 1 || (!s.empty() && s.back() == '0')) offers.push_back({s, d});
    }
    return offers;
}

int MergeEqualResvRecords(std::vector<TResvInvRecord>& records, bool compareY) {
    const size_t n = records.size();
    std::vector<char> dropped(n, 0);
    for (size_t i = 0; i < n; ++i) {
        if (dropped[i]) continue;
        TResvInvRecord& r = records[i];
        for (size_t j = i + 1; j < n; ++j) {
            if (dropped[j]) continue;
            const TResvInvRecord& o = records[j];
            if (NearlyEqual(r.x, o.x) && NearlyEqual(r.a, o.a) && NearlyEqual(r.n, o.n) &&
                (!compareY || NearlyEqual(r.y, o.y))) {
                dropped[j] = 1;
                r.value = (r.value + o.value) / 2.0;
            }
        }
    }
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i)
        if (!dropped[i] && records[i].value > 0.00001) records[kept++] = records[i];
    records.resize(kept);
    return 1;
}

}  // namespace tarvex
