/*
 * Transforms separate real and imaginary arrays in place: an inverse is scaled first, then the
 * elements are put into bit-reversed order and combined in stages of doubling length. The
 * spectrum, 2-D and padded functions all go through FftComplex. Its cosine and sine table comes
 * from a per-thread cache for one length or is built for the single call, so many transforms of
 * one length gain from FftPrepareTables on the same thread.
 */
#include "processing/fft.h"

#include <cassert>
#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>
#include <vector>

namespace tarvex {
namespace {

// n & (n - 1) clears the lowest set bit: 8 & 7 is 0, but 12 & 11 is 8. The n > 0 test keeps out 0,
// which would pass otherwise.
bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Twiddle table cos/sin(2 pi i / N) for i < N/2 (the stages never index beyond N/2).
struct Twiddles {
    // 0 marks an empty table; it matches no valid length.
    int n = 0;
    std::vector<double> cosines, sines;
};

// One table per thread needs no lock, but preparing it on one thread does nothing for another.
Twiddles& Cache() {
    static thread_local Twiddles cache;
    return cache;
}

bool Fill(Twiddles& t, int N) {
    try {
        // N = 1 would give an empty table, so one entry is kept.
        const int half = N / 2 > 0 ? N / 2 : 1;
        t.cosines.resize(half);
        t.sines.resize(half);
    } catch (const std::bad_alloc&) {
        // Back to n = 0, so a table with only one array resized is not taken for a usable one.
        t = Twiddles{};
        return false;
    }
    for (int i = 0; i < static_cast<int>(t.cosines.size()); ++i) {
        const double angle = 2.0 * std::numbers::pi * i / N;
        t.cosines[i] = std::cos(angle);
        t.sines[i] = std::sin(angle);
    }
    t.n = N;
    return true;
}

// Steps j through the bit-reversed values of i by adding 1 from the top bit down. For N = 8, j
// runs 0, 4, 2, 6, 1, 5, 3, and i < j swaps each pair once: 1 with 4 and 3 with 6. The loop must
// end before i = N - 1, where j has all bits set and the carry loop would reach k = 0 and not
// finish.
void BitReverse(double* re, double* im, int N) {
    int j = 0;
    for (int i = 0; i < N - 1; ++i) {
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
        int k = N / 2;
        while (k <= j) {
            j -= k;
            k /= 2;
        }
        j += k;
    }
}

void Butterflies(double* re, double* im, int N, bool inverse, const Twiddles& t) {
    // Blocks outer, twiddles inner: the same butterflies as twiddle-major order, but the
    // arrays are walked sequentially, which matters once they leave the cache.
    for (int h = 1; h < N; h *= 2) {
        const int span = 2 * h;
        // The table covers the angles of the full length, so shorter spans pick every step-th
        // entry: with N = 8 and span 4 the step is 2, and k = 1 reads entry 2, a quarter turn.
        const int step = N / span;
        for (int start = 0; start < N; start += span) {
            for (int k = 0; k < h; ++k) {
                const int a = start + k, b = a + h;
                double pr = re[b], pi = im[b];
                if (k != 0) {
                    const double c = t.cosines[k * step];
                    const double sn = t.sines[k * step];
                    // The inverse needs the conjugate factor, so the same table serves with the
                    // sign of the sine terms turned.
                    if (inverse) {
                        pr = re[b] * c + im[b] * sn;
                        pi = im[b] * c - re[b] * sn;
                    } else {
                        pr = re[b] * c - im[b] * sn;
                        pi = im[b] * c + re[b] * sn;
                    }
                }
                // Element b is written first because it still needs the old value of a.
                re[b] = re[a] - pr;
                im[b] = im[a] - pi;
                re[a] += pr;
                im[a] += pi;
            }
        }
    }
}

}  // namespace

int FftComplex(double* re, double* im, int N, int inverse) {
    assert(IsPowerOfTwo(N) && "FFT length must be a power of two");
    if (!IsPowerOfTwo(N)) return 0;
    Twiddles local;
    const Twiddles* table = &Cache();
    if (table->n != N) {
        // A missing length is built locally and leaves the cache as it was prepared. This comes
        // before the scaling, so a failed allocation returns with the data untouched.
        if (!Fill(local, N)) return 0;
        table = &local;
    }
    if (inverse) {
        for (int i = 0; i < N; ++i) {
            re[i] /= N;
            im[i] /= N;
        }
    }
    BitReverse(re, im, N);
    Butterflies(re, im, N, inverse != 0, *table);
    return 1;
}

int FftForward(double* re, double* im, int N) { return FftComplex(re, im, N, 0); }
int FftInverse(double* re, double* im, int N) { return FftComplex(re, im, N, 1); }

void FftPrepareTables(int N) {
    // A failed Fill needs no report: the cache is then empty and each transform builds its own
    // table.
    if (!IsPowerOfTwo(N) || Cache().n == N) return;
    Fill(Cache(), N);
}

void FftReleaseTables() { Cache() = Twiddles{}; }

void FftApplyWindow(double* re, double* im, int N, int kind) {
    const double M = N;
    const double twoPi = 2.0 * std::numbers::pi;
    for (int i = 0; i < N; ++i) {
        // u stays inside -1 to 1, so kinds 1 and 3 do not zero the end samples: for N = 4 it is
        // -0.6, -0.2, 0.2, 0.6, and kind 1 gives 0.4, 0.8, 0.8, 0.4.
        const double u = (i - (M - 1) / 2) / ((M + 1) / 2);
        double w = 1.0;
        switch (kind) {
            case 1:
                w = 1 - std::fabs(u);
                break;
            case 2:
                w = (1 - std::cos(twoPi * i / M)) / 2;
                break;
            case 3:
                w = 1 - u * u;
                break;
            case 4:
                w = 0.54 - 0.46 * std::cos(twoPi * i / M);
                break;
            case 5:
                w = 0.42 - 0.5 * std::cos(twoPi * i / M) + 0.08 * std::cos(2 * twoPi * i / M);
                break;
            default:
                // Reached at i = 0, before anything has been multiplied.
                return;
        }
        re[i] *= w;
        im[i] *= w;
    }
}

int FftPowerSpectrum(double* re, double* im, int N, double delta) {
    // The transform refuses other lengths and leaves the data as it was; squaring that
    // would pass the raw samples off as a spectrum.
    if (!IsPowerOfTwo(N) || !(delta > 0.0) || !std::isfinite(delta)) return -1;
    if (!FftForward(re, im, N)) return -1;
    const double c = 1.0 / (static_cast<double>(N) * N);
    const int half = N / 2;
    const double nyquist = c * (re[half] * re[half] + im[half] * im[half]);
    re[0] = c * (re[0] * re[0] + im[0] * im[0]);
    for (int k = 1; k < half; ++k) {
        // Adds the power of the negative frequency in bin N - k. Bins 0 and N/2 have no such
        // partner and are counted once. Four samples of 3 give X[0] = 12 and a power of 144 / 16 =
        // 9, their mean square.
        re[k] = c * (re[k] * re[k] + im[k] * im[k] + re[N - k] * re[N - k] + im[N - k] * im[N - k]);
    }
    // For N = 1 bin 0 is also bin N/2 and already holds its power.
    if (half > 0) re[half] = nyquist;
    // Overwrites the imaginary parts, so it must follow all the power sums. With N = 8 and delta =
    // 0.5, bin 1 is at 0.25 and bin 4 at 1.
    for (int k = 0; k <= half; ++k) im[k] = k / (N * delta);
    return half;
}

int Fft2D(double* re, double* im, int width, int height, int inverse) {
    if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height)) {
        assert(false && "FFT size must be a power of two");
        return 0;
    }
    std::vector<double> wr, wi;
    try {
        // One scratch pair serves rows and columns, so it takes the longer side.
        const int longest = width > height ? width : height;
        wr.resize(longest);
        wi.resize(longest);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    for (int r = 0; r < height; ++r) {
        // Widened before multiplying, since r * width can exceed the range of int in a large grid.
        double* rowRe = re + static_cast<long long>(r) * width;
        double* rowIm = im + static_cast<long long>(r) * width;
        for (int c = 0; c < width; ++c) wr[c] = rowRe[c], wi[c] = rowIm[c];
        FftComplex(wr.data(), wi.data(), width, inverse);
        for (int c = 0; c < width; ++c) rowRe[c] = wr[c], rowIm[c] = wi[c];
    }
    for (int c = 0; c < width; ++c) {
        for (int r = 0; r < height; ++r) {
            wr[r] = re[static_cast<long long>(r) * width + c];
            wi[r] = im[static_cast<long long>(r) * width + c];
        }
        FftComplex(wr.data(), wi.data(), height, inverse);
        for (int r = 0; r < height; ++r) {
            re[static_cast<long long>(r) * width + c] = wr[r];
            im[static_cast<long long>(r) * width + c] = wi[r];
        }
    }
    return 1;
}

int FftPaddedLength(int n, double pad) {
    if (n <= 0) return 0;
    constexpr int kLongest = 1 << 30;
    const double wanted = std::trunc((1.0 + pad) * n);
    // A negative pad would ask for fewer slots than values; never go below n.
    const double target = std::isnan(wanted) || wanted < n ? n : wanted;
    // Keeps the doubling below within int.
    if (target > kLongest) return 0;
    int N = 2;
    while (N < target) N *= 2;
    return N;
}

int FftPadded(const double* data, int n, int* outN, double** outRe, double** outIm, double pad) {
    const int N = FftPaddedLength(n, pad);
    if (N == 0) return 0;
    auto* re = static_cast<double*>(std::calloc(N, sizeof(double)));
    auto* im = static_cast<double*>(std::calloc(N, sizeof(double)));
    if (re == nullptr || im == nullptr) {
        std::free(re);
        std::free(im);
        return 0;
    }
    for (int i = 0; i < n; ++i) re[i] = data[i];
    // Half-cosine from the last value back towards the first, so the padded series is
    // close to periodic and the transform sees no jump at the wrap-around.
    const double first = re[0], drop = re[0] - re[n - 1];
    for (int i = 0; i < N - n; ++i) {
        // Starts at the last value and climbs towards the first: with n = 4, N = 8, first 10 and
        // last 2 the tail is 2, 3.17, 6, 8.83. When N equals n the loop does not run, so nothing
        // is divided by zero.
        re[n + i] = first - 0.5 * (1.0 + std::cos(std::numbers::pi * i / (N - n))) * drop;
    }
    if (!FftForward(re, im, N)) {
        std::free(re);
        std::free(im);
        return 0;
    }
    *outN = N;
    *outRe = re;
    *outIm = im;
    return 1;
}

}  // namespace tarvex
