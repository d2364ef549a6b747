/*
 * Brings a document's positions or readings into newest-first order. One template does the work
 * for both arrays, and the public overloads only supply each array's own way of reversing. The
 * first and last times decide whether to reverse; the sort runs only if some record is still newer
 * than the one before it.
 */
#include "import/newest_first.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "import/reverse_readings.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"

namespace tarvex {
namespace {

// The time order the walks over a document rely on: each record no newer than the one
// before it.
template <class Array>
bool RunsNewestFirst(const Array& records) {
    for (int i = 1; i <= records.GetLastIndex(); ++i)
        if (records.GetTime(i) > records.GetTime(i - 1)) return false;
    return true;
}

// Sorts the records newest first, stably. A time that is not a number goes last.
template <class Array>
void SortNewestFirst(Array& records) {
    const int n = records.GetLastIndex() + 1;
    std::vector<double> times(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) times[static_cast<std::size_t>(i)] = records.GetTime(i);
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&times](int a, int b) {
        const double ta = times[static_cast<std::size_t>(a)];
        const double tb = times[static_cast<std::size_t>(b)];
        // A NaN compares false both ways and would seem equal to every time, which breaks the
        // strict ordering stable_sort requires; here it ranks after all numbers.
        if (std::isnan(tb)) return !std::isnan(ta);
        return ta > tb;
    });
    using Record = decltype(records.GetAt(0));
    // Copied out first, since writing in place would overwrite records still to be moved.
    std::vector<Record> copies;
    copies.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) copies.push_back(records.GetAt(i));
    for (int i = 0; i < n; ++i)
        records.SetAt(i, copies[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])]);
}

template <class Array, class Reverse>
void PutNewestFirst(Array& records, Reverse reverse) {
    const int last = records.GetLastIndex();
    if (last < 1) return;
    // Times 20, 10, 40, 30 are reversed to 30, 40, 10, 20, then sorted to 40, 30, 20, 10.
    if (records.GetTime(0) < records.GetTime(last)) reverse(records);
    if (!RunsNewestFirst(records)) SortNewestFirst(records);
}

}  // namespace

void PutNewestFirst(TPositionArray& positions) {
    PutNewestFirst(positions, [](TPositionArray& p) { p.ReverseOrder(); });
}

void PutNewestFirst(TReadingArray& readings) { PutNewestFirst(readings, ReverseReadings); }

}  // namespace tarvex
