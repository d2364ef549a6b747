// A double that one thread writes while another reads it, copyable like a plain double so
// the settings holding it stay copyable.
#pragma once

#include <atomic>

namespace tarvex {

class AtomicDouble {
public:
    AtomicDouble(double v = 0.0) : m_value(v) {}
    AtomicDouble(const AtomicDouble& other) : m_value(other.load()) {}
    AtomicDouble& operator=(const AtomicDouble& other) {
        store(other.load());
        return *this;
    }
    AtomicDouble& operator=(double v) {
        store(v);
        return *this;
    }
    operator double() const { return load(); }
    double load() const { return m_value.load(std::memory_order_relaxed); }
    void store(double v) { m_value.store(v, std::memory_order_relaxed); }

private:
    std::atomic<double> m_value;
};

}  // namespace tarvex
