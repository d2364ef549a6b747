#include "model/time/lone_time_records.h"

#include <algorithm>
#include <cmath>

namespace tarvex {
namespace {

int Sign(double step) { return step > 0 ? 1 : (step < 0 ? -1 : 0); }

}  // namespace

bool LoneRecordWatch::IsLone(double time, double after) const {
    // Without two records kept before it, nothing says which way the records run: of two
    // records that disagree at the start, either may be the stray one.
    if (!m_before || m_direction == 0) return false;
    const double before = *m_before;
    // The neighbours must run on with each other the way the records before them ran; where
    // they do not, a new run starts here (or just after), and every record of it is data.
    const int step = Sign(after - before);
    if (step != 0 && step != m_direction) return false;
    // A record a little out of its place (a logger's jitter) is no stray: it must lie further
    // outside its neighbours than the records lie apart, there or just before.
    const double low = std::min(before, after), high = std::max(before, after);
    const double outside = time < low ? low - time : time - high;
    return outside > std::max(high - low, m_spacing);
}

std::optional<bool> LoneRecordWatch::Next(double time) {
    std::optional<bool> verdict;
    if (m_held) {
        const bool lone = IsLone(*m_held, time);
        verdict = lone;
        if (!lone) {
            // Only kept records set the direction the next neighbours are judged by.
            if (m_before && Sign(*m_held - *m_before) != 0) {
                m_direction = Sign(*m_held - *m_before);
                m_spacing = std::abs(*m_held - *m_before);
            }
            m_before = m_held;
        }
    }
    m_held = time;
    return verdict;
}

std::optional<bool> LoneRecordWatch::Finish() {
    if (!m_held) return std::nullopt;
    *this = LoneRecordWatch();
    return false;
}

std::vector<bool> LoneRecords(std::span<const double> times) {
    std::vector<bool> lone;
    lone.reserve(times.size());
    LoneRecordWatch watch;
    for (double t : times)
        if (const std::optional<bool> verdict = watch.Next(t)) lone.push_back(*verdict);
    if (const std::optional<bool> verdict = watch.Finish()) lone.push_back(*verdict);
    return lone;
}

void NoteLoneRecord(RefusedLines& refused, long lineNumber, std::string_view text) {
    // Noted late is still noted in file order: the tally keeps the earliest line first.
    refused.Note(lineNumber, text, kLoneRecordReason);
}

}  // namespace tarvex
