// A record out of time order on its own: its time runs against both of its neighbours in the
// line while they run on with each other (10:00:01, 09:00:02, 10:00:03). It is damage, left
// out and told, and never counted as a new day nor as the time the next record follows. A run
// of records that goes on from a new time (a clock set again) is data.
#pragma once

#include <string>

namespace tarvex::kvr {

// Times as HHMMSS: the record timed `time` between records timed `before` and `after`.
inline bool TimeRunsAgainstBoth(float before, float time, float after) {
    return before <= after && (time < before || time > after);
}

// Why such a record is refused.
inline std::string LoneTimeReason() {
    return "its time runs against the records on both sides of it";
}

// The sound records of one line in order, each given out (to out(held, lone)) once the record
// after it shows whether its time runs against both of its neighbours.
template <class Held>
class LoneTimeSieve {
public:
    template <class Out>
    void Take(const Held& held, float time, Out&& out) {
        if (m_holding) {
            const bool lone = m_hasBefore && TimeRunsAgainstBoth(m_before, m_time, time);
            out(m_held, lone);
            if (!lone) {
                m_before = m_time;
                m_hasBefore = true;
            }
        }
        m_held = held;
        m_time = time;
        m_holding = true;
    }
    // The line's last record has no record after it: it is kept.
    template <class Out>
    void EndLine(Out&& out) {
        if (m_holding) out(m_held, false);
        m_holding = m_hasBefore = false;
    }

private:
    Held m_held{};
    float m_time = 0.0f;
    float m_before = 0.0f;
    bool m_holding = false;
    bool m_hasBefore = false;
};

}  // namespace tarvex::kvr
