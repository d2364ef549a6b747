#include "model/containers/sensor_array.h"

#include <algorithm>
#include <new>
#include <vector>

namespace tarvex {

TSensorArray::TSensorArray() : m_pFull(std::make_unique<TArray<TSensor>>()) {}

TSensorArray::~TSensorArray() = default;

bool TSensorArray::UseCompactForm() {
    if (m_pCompact) return true;
    if (GetLastIndex() >= 0) return false;
    auto compact =
        std::unique_ptr<TArray<TCompactSensor>>(new (std::nothrow) TArray<TCompactSensor>());
    if (!compact || !compact->IsOk()) return false;
    m_pCompact = std::move(compact);
    return true;
}

bool TSensorArray::UseFullForm() {
    if (!m_pCompact) return true;
    auto full = std::unique_ptr<TArray<TSensor>>(new (std::nothrow) TArray<TSensor>());
    if (!full) return false;
    const int count = m_pCompact->GetStoredCount();
    if (m_pCompact->IsInMemory()) full->SetCapacity(count + 1);
    // In blocks, so a pool that went to its file is read a block at a time.
    constexpr int kBlock = 4096;
    std::vector<TCompactSensor> from(kBlock);
    std::vector<TSensor> to(kBlock);
    for (int first = 0; first < count; first += kBlock) {
        const int n = std::min(kBlock, count - first);
        m_pCompact->CopyRange(first, n, from.data());
        for (int k = 0; k < n; ++k) {
            to[k].m_dValue = from[k].GetValue();
            to[k].m_nFlag = from[k].GetFlag();
        }
        if (full->AddRange(to.data(), n) < n) return false;
    }
    m_pFull = std::move(full);
    m_pCompact.reset();
    return true;
}

double TSensorArray::GetValue(int i) const {
    if (!Holds(i)) return 0.0;
    return m_pCompact ? m_pCompact->GetAt(i).GetValue() : m_pFull->GetAt(i).GetValue();
}

int TSensorArray::GetFlag(int i) const {
    if (!Holds(i)) return 1;
    return m_pCompact ? m_pCompact->GetAt(i).GetFlag() : m_pFull->GetAt(i).GetFlag();
}

void TSensorArray::SetValue(int i, double value) {
    if (!Holds(i)) return;
    if (m_pCompact) {
        TCompactSensor sensor = m_pCompact->GetAt(i);
        if (sensor.Hold(value, sensor.GetFlag())) {
            m_pCompact->SetAt(i, sensor);
            return;
        }
        // A pool that cannot turn full keeps its values and refuses the write, as a full
        // pool that cannot write its file does.
        if (!UseFullForm()) return;
    }
    TSensor sensor = m_pFull->GetAt(i);
    sensor.SetValue(value);
    m_pFull->SetAt(i, sensor);
}

void TSensorArray::Flag(int i) {
    if (!Holds(i)) return;
    if (m_pCompact) {
        TCompactSensor sensor = m_pCompact->GetAt(i);
        sensor.SetFlag();
        m_pCompact->SetAt(i, sensor);
        return;
    }
    TSensor sensor = m_pFull->GetAt(i);
    sensor.SetFlag();
    m_pFull->SetAt(i, sensor);
}

void TSensorArray::Unflag(int i) {
    if (!Holds(i)) return;
    if (m_pCompact) {
        TCompactSensor sensor = m_pCompact->GetAt(i);
        sensor.ClearFlag();
        m_pCompact->SetAt(i, sensor);
        return;
    }
    TSensor sensor = m_pFull->GetAt(i);
    sensor.ClearFlag();
    m_pFull->SetAt(i, sensor);
}

bool TSensorArray::ReadInPlace(int i, double& value, int& flag) const {
    if (i < 0 || i > GetLastIndex()) return false;
    if (m_pCompact) {
        const TCompactSensor* at = m_pCompact->RangeInPlace(i, 1);
        if (!at) return false;
        value = at->GetValue();
        flag = at->GetFlag();
        return true;
    }
    const TSensor* at = m_pFull->RangeInPlace(i, 1);
    if (!at) return false;
    value = at->GetValue();
    flag = at->GetFlag();
    return true;
}

void TSensorArray::Read(int i, double& value, int& flag) const {
    if (ReadInPlace(i, value, flag)) return;
    value = GetValue(i);
    flag = GetFlag(i);
}

bool TSensorArray::AppendCompact(const TCompactSensor* values, int count) {
    if (count <= 0) return true;
    if (m_pCompact) return m_pCompact->AddRange(values, count) == count;
    constexpr int kBatch = 32;
    TSensor batch[kBatch];
    for (int i = 0; i < count; i += kBatch) {
        const int n = std::min(kBatch, count - i);
        for (int j = 0; j < n; ++j) {
            batch[j].m_dValue = values[i + j].GetValue();
            batch[j].m_nFlag = values[i + j].GetFlag();
        }
        if (m_pFull->AddRange(batch, n) < n) return false;
    }
    return true;
}

bool TSensorArray::InPlace(int first, int count) const {
    return first >= 0 && count > 0 && first + count - 1 <= GetLastIndex() &&
           Holding([&](const auto& a) { return a.RangeInPlace(first, count) != nullptr; });
}

bool TSensorArray::Append(uint8_t flags, int count, const double values[]) {
    if (count <= 0) return true;
    if (m_pCompact) {
        // Five bytes a value while every value fits them; the first that does not turns the
        // pool full, and it and the rest are appended there.
        int k = 0;
        constexpr int kBatch = 32;
        TCompactSensor batch[kBatch];
        while (k < count) {
            const int n = std::min(kBatch, count - k);
            int held = 0;
            while (held < n && batch[held].Hold(values[k + held], flags & 1)) ++held;
            if (held > 0 && m_pCompact->AddRange(batch, held) < held) return false;
            k += held;
            if (held < n) break;
        }
        if (k == count) return true;
        if (!UseFullForm()) return false;
        values += k;
        count -= k;
    }
    // Where the pool has room in memory the values are made in place: no batch to clear and
    // copy for each of a big survey's readings.
    if (TSensor* at = m_pFull->AppendInPlace(count)) {
        for (int j = 0; j < count; ++j) at[j] = TSensor(flags, values[j]);
        return true;
    }
    constexpr int kBatch = 32;
    TSensor batch[kBatch];
    for (int i = 0; i < count; i += kBatch) {
        const int n = std::min(kBatch, count - i);
        for (int j = 0; j < n; ++j) batch[j] = TSensor(flags, values[i + j]);
        if (m_pFull->AddRange(batch, n) < n) return false;
    }
    return true;
}

TCompactSensor* TSensorArray::AppendCompactInPlace(int count) {
    return m_pCompact ? m_pCompact->AppendInPlace(count) : nullptr;
}

TSensor* TSensorArray::AppendInPlace(int count) {
    return m_pCompact ? nullptr : m_pFull->AppendInPlace(count);
}

int TSensorArray::SpareInPlace() const {
    return Holding([](const auto& a) { return a.SpareInPlace(); });
}

bool TSensorArray::TakeFormOf(const TSensorArray& source) {
    if (IsCompact() == source.IsCompact()) return true;
    if (source.IsCompact()) {
        auto compact =
            std::unique_ptr<TArray<TCompactSensor>>(new (std::nothrow) TArray<TCompactSensor>());
        auto full = std::unique_ptr<TArray<TSensor>>(new (std::nothrow) TArray<TSensor>());
        if (!compact || !full) return false;
        m_pCompact = std::move(compact);
        m_pFull = std::move(full);
        return true;
    }
    auto full = std::unique_ptr<TArray<TSensor>>(new (std::nothrow) TArray<TSensor>());
    if (!full) return false;
    m_pFull = std::move(full);
    m_pCompact.reset();
    return true;
}

int TSensorArray::CopyTo(TSensorArray& destination) const {
    if (&destination == this) return 1;
    if (!destination.TakeFormOf(*this)) return 0;
    return m_pCompact ? m_pCompact->CopyTo(*destination.m_pCompact)
                      : m_pFull->CopyTo(*destination.m_pFull);
}

int TSensorArray::ShareTo(TSensorArray& destination) const {
    if (&destination == this) return 1;
    if (!destination.TakeFormOf(*this)) return 0;
    return m_pCompact ? m_pCompact->ShareTo(*destination.m_pCompact)
                      : m_pFull->ShareTo(*destination.m_pFull);
}

TSensorArray& DefaultSensorPool() {
    static TSensorArray pool;
    return pool;
}

const TReading& DefaultReading() {
    static const TReading reading = [] {
        const double zeros[2] = {0.0, 0.0};
        return TReading(&DefaultSensorPool(), 0, 2, zeros, 0.0, -1);
    }();
    return reading;
}

}  // namespace tarvex
