// A record out of time order on its own: its time runs against both of its neighbours in the
// line while they run on with each other (10:00:01, 09:00:02, 10:00:03). It is damage, left
// out and told, and never counted as a new day nor as the time the next record follows. A run
// of records that goes on from a new time (a clock set again) is data.
#pragma once

#include <string>
#include <vector>

namespace tarvex::kvr {

// Times as HHMMSS: the record timed `time` between records timed `before` and `after`.
inline bool TimeRunsAgainstBoth(float before, float time, float after) {
    return before <= after && (time < before || time > after);
}

// Why such a record is refused.
inline std::string LoneTimeReason() {
    return "its time runs against the records on both sides of it";
}

// The sound records of one line in the order they are appended to a vector: the one appended
// last is held till the record after it shows whether its time runs against both of its
// neighbours. The sieve keeps no copy of a record: it works on the vector where they lie.
template <class Record>
class LoneTimeSieve {
public:
    // A record timed `time` was just appended to kept: the one held before it (the one before
    // it in kept) is settled first, out(held, lone), and a lone one is then taken out of kept.
    template <class Out>
    void Appended(std::vector<Record>& kept, float time, Out&& out) {
        if (m_holding) {
            const auto held = kept.end() - 2;
            const bool lone = m_hasBefore && TimeRunsAgainstBoth(m_before, m_time, time);
            out(*held, lone);
            if (lone) {
                kept.erase(held);
            } else {
                m_before = m_time;
                m_hasBefore = true;
            }
        }
        m_time = time;
        m_holding = true;
    }
    // The line's last record (the last of kept) has no record after it: it is kept.
    template <class Out>
    void EndLine(std::vector<Record>& kept, Out&& out) {
        if (m_holding) out(kept.back(), false);
        m_holding = m_hasBefore = false;
    }
    // Whether the last record of kept is held, not yet settled.
    bool Holding() const { return m_holding; }

private:
    float m_time = 0.0f;
    float m_before = 0.0f;
    bool m_holding = false;
    bool m_hasBefore = false;
};

}  // namespace tarvex::kvr
