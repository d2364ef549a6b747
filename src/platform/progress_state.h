// The arithmetic behind every progress window: range, step and position of the bar, the
// percent text shown beside it, and the latch that turns Cancel presses into one report.
#pragma once

#include <string>

namespace tarvex {

// (pos - lower) * 100 / (upper - lower), truncated toward zero, then reduced modulo 100
// unless it is exactly 100 (a position past the end starts over), as "%d%%". An empty
// range shows "0%". Computed in 64 bits: any int range is fine.
std::string ProgressPercentText(int pos, int lower, int upper);
std::string ProgressPercentText(long long pos, int lower, int upper);

// The text the percent field shows before the first move.
inline constexpr const char* kInitialPercentText = " 0 %";

// The bar's position stays inside the range, as a progress bar keeps it; the percent text
// follows the position asked for, so a caller running past the end sees the count start over.
// StepIt past the upper end starts the bar over from the lower end.
class ProgressState {
public:
    void SetRange(int lower, int upper);
    int SetStep(int step);  // returns the previous step
    // Each returns the previous position.
    int SetPos(int pos);
    int OffsetPos(int delta);
    int StepIt();

    int lower() const { return m_lower; }
    int upper() const { return m_upper; }
    int step() const { return m_step; }
    int pos() const { return m_pos; }

    // The percent text for the current position when it differs from the one shown last,
    // else empty: the field is written only when its text changes.
    std::string ChangedPercentText();
    const std::string& shownPercentText() const { return m_shown; }

private:
    int Move(long long asked, bool wrap);

    int m_lower = 0, m_upper = 100, m_step = 1, m_pos = 0;
    long long m_asked = 0;
    std::string m_shown = kInitialPercentText;
};

// Cancel, Escape and the close box press it; CheckCancel consumes it. Presses between two
// checks are one report.
class CancelLatch {
public:
    void Press() { m_pressed = true; }
    bool Consume() {
        const bool was = m_pressed;
        m_pressed = false;
        return was;
    }

private:
    bool m_pressed = false;
};

}  // namespace tarvex
