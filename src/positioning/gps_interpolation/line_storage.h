// The line-number file of a position interpolation: lines "... <line> ... mm/dd/yy
// hh:mm:ss" whose entries, taken in pairs, give the start and end time of each survey line.
// Lines without a date are comments; a line with a date that cannot be read whole is a
// damaged entry: refused and told, it keeps its place in the pairing as a hole.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "positioning/gps_interpolation/data_storage.h"

namespace tarvex {

class CLineStorage : public CDataStorage {
public:
    static constexpr int kBufferSize = 1024;
    CLineStorage() : CDataStorage(kBufferSize) {}

    // Third token: the line number; the token holding the first '/' and the next one: the
    // date and time. An entry restarts the buffer behind it, so only the times and numbers
    // are kept.
    int IsRecordStart(const char* text, const char* marker, int length,
                      RefusedLines& refused) override;

    // Reads the whole file, however many refused lines stand between its entries; those are
    // noted in `refused`, the run's tally of the file.
    int Read(std::FILE* file, RefusedLines& refused);

    // What the user is told when no line of the file named fileName was accepted: the first
    // line that was not. Empty when one was (its refused lines are the run's to tell).
    std::string NoLineText(const std::string& fileName) const;
    // Entries read whole (holes not counted).
    std::size_t AcceptedCount() const;

    // The line of entry pair (2k, 2k + 1) whose interval holds t; -1 when none does or
    // there are no entries.
    int LineAt(double t) const;

    std::vector<double> m_time;  // NaN for a hole
    std::vector<int> m_line;     // -1 for a hole

private:
    // Lines with text that are no entry, whatever the reason: comments too, which are never
    // refused. Not a tally of what was left out, only the first such line for NoLineText.
    RefusedLines m_notAccepted;
};

}  // namespace tarvex
