// The time-out budget of one download. Every wait step of at most 100 ms, every reply
// chunk and every written data chunk spends one unit; once the limit is passed, or a stop
// is asked for, the download gives up with kCancelled. Each download owns its budget, so a
// background check and a manual one never spend each other's.
#pragma once

#include <atomic>

namespace tarvex {

class FtpBudget {
public:
    static constexpr int kStepMs = 100;

    FtpBudget(int limit, const std::atomic<bool>* stop = nullptr) : m_limit(limit), m_stop(stop) {}

    // Spends one unit: false once the budget is used up or a stop was asked.
    bool Spend() {
        if (Stopped()) return false;
        return ++m_spent <= m_limit;
    }
    bool Exhausted() const { return m_spent > m_limit || Stopped(); }
    bool Stopped() const { return m_stop && m_stop->load(std::memory_order_relaxed); }
    int spent() const { return m_spent; }

private:
    int m_limit;
    const std::atomic<bool>* m_stop;
    int m_spent = 0;
};

}  // namespace tarvex
