/*
 * Collects the values outside a range, asks the user about their number, and flags them only after
 * consent. Collecting first gives the count for the question and leaves the array untouched if the
 * answer is not Yes.
 */
#include "processing/filters/select_out_of_range_readings.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "model/containers/reading_array.h"
#include "platform/message_box.h"

namespace tarvex {

int SelectOutOfRangeReadings(int channelCount, TReadingArray* readings, double lower, double upper,
                             std::span<const int> selected, int first, int last) {
    if (!readings) return 0;
    const int lastIndex = readings->GetLastIndex();
    if (lastIndex < 0) return 0;
    // A bound outside the array falls back to that end of the whole array. If first still lies
    // above last, the loop is empty and the question reports 0 readings.
    if (first < 0 || first > lastIndex) first = 0;
    if (last < 0 || last > lastIndex) last = lastIndex;

    std::vector<std::pair<int, int>> outside;  // (reading, channel)
    for (int r = first; r <= last; ++r) {
        for (int c = 0; c < channelCount && c < static_cast<int>(selected.size()); ++c) {
            if (!selected[c] || readings->GetValueFlag(r, c)) continue;
            const double v = readings->GetValue(r, c);
            if (v < lower || v > upper) outside.emplace_back(r, c);
        }
    }
    const int N = static_cast<int>(outside.size());

    char text[512];
    // Limits are shown divided by 1000, so 2500 reads 2.50. A huge limit is written out in full,
    // and snprintf cuts the text to fit the buffer.
    std::snprintf(
        text, sizeof text,
        "%d %s out of range [%.2lf : %.2lf] and selected for removal.\nWould you like to proceed?",
        N, N == 1 && channelCount > 0 ? "reading is" : "readings are", lower / 1000.0,
        upper / 1000.0);
    if (ShowMessage(text, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes) != MsgAnswer::Yes)
        return 0;
    if (N > 1000 &&
        ShowMessage("Number of readings selected for removal appeared too big (>1000)\n"
                    "Please press \"No\" to stop operation, or \"Yes\" to proceed.",
                    MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return 0;
    for (const auto& [r, c] : outside) readings->FlagValue(r, c);
    return N;
}

}  // namespace tarvex
