/*
 * Moves a bar within its range and words its percentage. The position calls all go through Move,
 * which stores the unclamped request for the percent text and the clamped one as the position.
 */
#include "platform/progress_state.h"

#include <algorithm>
#include <cstdio>

namespace tarvex {

std::string ProgressPercentText(int pos, int lower, int upper) {
    return ProgressPercentText(static_cast<long long>(pos), lower, upper);
}

std::string ProgressPercentText(long long pos, int lower, int upper) {
    if (upper == lower) return "0%";
    // 64-bit: (pos - lower) * 100 of two ints cannot overflow.
    long long percent = (pos - lower) * 100 / (static_cast<long long>(upper) - lower);
    // For 0 to 100, position 250 shows 50% and 200 shows 0%, while 100 stays 100%.
    if (percent != 100) percent %= 100;
    char text[32];
    std::snprintf(text, sizeof text, "%lld%%", percent);
    return text;
}

void ProgressState::SetRange(int lower, int upper) {
    m_lower = lower;
    m_upper = upper;
    // Min and max let a reversed range clamp too; m_asked keeps the last request.
    m_pos = static_cast<int>(
        std::clamp<long long>(m_pos, std::min(lower, upper), std::max(lower, upper)));
}

int ProgressState::SetStep(int step) {
    const int previous = m_step;
    m_step = step;
    return previous;
}

int ProgressState::Move(long long asked, bool wrap) {
    const int previous = m_pos;
    m_asked = asked;
    const long long low = std::min(m_lower, m_upper), high = std::max(m_lower, m_upper);
    // For 0 to 100, a step to 130 lands on 30, but one to exactly 100 stays there. An empty range
    // skips the modulo, which would divide by zero.
    if (wrap && asked > high && high > low) asked = low + (asked - high) % (high - low);
    m_pos = static_cast<int>(std::clamp(asked, low, high));
    return previous;
}

int ProgressState::SetPos(int pos) { return Move(pos, false); }
int ProgressState::OffsetPos(int delta) {
    return Move(static_cast<long long>(m_pos) + delta, false);
}
// Widened before adding, so the sum cannot overflow int.
int ProgressState::StepIt() { return Move(static_cast<long long>(m_pos) + m_step, true); }

std::string ProgressState::ChangedPercentText() {
    std::string text = ProgressPercentText(m_asked, m_lower, m_upper);
    // The initial text has spaces, so the first call returns a text even at 0%.
    if (text == m_shown) return {};
    m_shown = text;
    return text;
}

}  // namespace tarvex
