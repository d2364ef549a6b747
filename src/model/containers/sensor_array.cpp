#include "model/containers/sensor_array.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <vector>

namespace tarvex {

namespace {

bool SameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

bool SameSensor(const TCompactSensor& a, const TCompactSensor& b) {
    return a.m_nValue == b.m_nValue && a.m_byBits == b.m_byBits;
}

}  // namespace

TSensorArray::TSensorArray() : m_pFull(std::make_unique<TArray<TSensor>>()) {}

TSensorArray::~TSensorArray() = default;

bool TSensorArray::UseCompactForm(int group, int runChannel) {
    if (GetLastIndex() >= 0) return m_pCompact != nullptr;
    if (!m_pCompact) {
        auto compact =
            std::unique_ptr<TArray<TCompactSensor>>(new (std::nothrow) TArray<TCompactSensor>());
        if (!compact || !compact->IsOk()) return false;
        m_pCompact = std::move(compact);
    }
    const bool runs = group >= 2 && group <= kMaxGroup && runChannel >= 0 && runChannel < group;
    ForgetRuns();
    if (runs) {
        m_nGroup = group;
        m_nRunChannel = runChannel;
    }
    return true;
}

const TCompactSensor& TSensorArray::RunValue(int g) const {
    const auto after =
        std::upper_bound(m_runs.begin(), m_runs.end(), g,
                         [](int group, const Run& r) { return group < r.firstGroup; });
    return std::prev(after)->value;
}

TCompactSensor TSensorArray::CompactAt(int i) const {
    if (m_nGroup == 0) return m_pCompact->GetAt(i);
    const Place at = PlaceOf(i);
    return at.slot < 0 ? RunValue(at.group) : m_pCompact->GetAt(at.slot);
}

void TSensorArray::CopyCompact(int first, int count, TCompactSensor* out) const {
    if (m_nGroup == 0) {
        m_pCompact->CopyRange(first, count, out);
        return;
    }
    for (int k = 0; k < count; ++k) out[k] = CompactAt(first + k);
}

void TSensorArray::ForgetRuns() {
    m_nGroup = 0;
    m_nRunChannel = 0;
    m_runs.clear();
}

bool TSensorArray::StopHoldingRuns() {
    if (m_nGroup == 0) return true;
    auto plain =
        std::unique_ptr<TArray<TCompactSensor>>(new (std::nothrow) TArray<TCompactSensor>());
    if (!plain || !plain->IsOk()) return false;
    const int count = GetStoredCount();
    if (m_pCompact->IsInMemory()) plain->SetCapacity(count + 1);
    constexpr int kBlock = 4096;
    std::vector<TCompactSensor> block(kBlock);
    for (int first = 0; first < count; first += kBlock) {
        const int n = std::min(kBlock, count - first);
        CopyCompact(first, n, block.data());
        if (plain->AddRange(block.data(), n) < n) return false;
    }
    m_pCompact = std::move(plain);
    ForgetRuns();
    return true;
}

bool TSensorArray::UseFullForm() {
    if (!m_pCompact) return true;
    auto full = std::unique_ptr<TArray<TSensor>>(new (std::nothrow) TArray<TSensor>());
    if (!full) return false;
    const int count = GetStoredCount();
    if (m_pCompact->IsInMemory()) full->SetCapacity(count + 1);
    // In blocks, so a pool that went to its file is read a block at a time.
    constexpr int kBlock = 4096;
    std::vector<TCompactSensor> from(kBlock);
    std::vector<TSensor> to(kBlock);
    for (int first = 0; first < count; first += kBlock) {
        const int n = std::min(kBlock, count - first);
        CopyCompact(first, n, from.data());
        for (int k = 0; k < n; ++k) {
            to[k].m_dValue = from[k].GetValue();
            to[k].m_nFlag = from[k].GetFlag();
        }
        if (full->AddRange(to.data(), n) < n) return false;
    }
    m_pFull = std::move(full);
    m_pCompact.reset();
    ForgetRuns();
    return true;
}

double TSensorArray::GetValue(int i) const {
    if (!Holds(i)) return 0.0;
    return m_pCompact ? CompactAt(i).GetValue() : m_pFull->GetAt(i).GetValue();
}

int TSensorArray::GetFlag(int i) const {
    if (!Holds(i)) return 1;
    return m_pCompact ? CompactAt(i).GetFlag() : m_pFull->GetAt(i).GetFlag();
}

void TSensorArray::SetValue(int i, double value) {
    if (!Holds(i)) return;
    if (m_pCompact && m_nGroup > 0) {
        const Place at = PlaceOf(i);
        if (at.slot >= 0) {
            TCompactSensor sensor = m_pCompact->GetAt(at.slot);
            if (sensor.Hold(value, sensor.GetFlag())) {
                m_pCompact->SetAt(at.slot, sensor);
                return;
            }
            if (!UseFullForm()) return;
        } else {
            // The run's own value changes nothing; any other gives each group its own.
            if (SameBits(RunValue(at.group).GetValue(), value)) return;
            if (!StopHoldingRuns()) return;
        }
    }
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
    if (m_pCompact && !SlotOfCompact(i, 1, i)) return;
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
    if (m_pCompact && !SlotOfCompact(i, 0, i)) return;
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
        int slot = i;
        if (m_nGroup > 0) {
            const Place place = PlaceOf(i);
            if (place.slot < 0) {
                const TCompactSensor& run = RunValue(place.group);
                value = run.GetValue();
                flag = run.GetFlag();
                return true;
            }
            slot = place.slot;
        }
        const TCompactSensor* at = m_pCompact->RangeInPlace(slot, 1);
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
    if (m_pCompact && m_nGroup > 0 && count % m_nGroup == 0) {
        // The run channel of each group extends the last run, or starts one.
        const int groups = count / m_nGroup;
        const int firstGroup = GetStoredCount() / m_nGroup;
        for (int k = 0; k < groups; ++k)
            ExtendRuns(firstGroup + k, values[k * m_nGroup + m_nRunChannel]);
        // The other channels of each group, those before the run channel and those after.
        const int own = m_nGroup - 1;
        const auto copyGroup = [&](TCompactSensor* to, int k) {
            const TCompactSensor* from = values + static_cast<std::ptrdiff_t>(k) * m_nGroup;
            std::memcpy(to, from, static_cast<std::size_t>(m_nRunChannel) * sizeof *to);
            std::memcpy(to + m_nRunChannel, from + m_nRunChannel + 1,
                        static_cast<std::size_t>(own - m_nRunChannel) * sizeof *to);
        };
        if (TCompactSensor* at = m_pCompact->AppendInPlace(groups * own)) {
            for (int k = 0; k < groups; ++k)
                copyGroup(at + static_cast<std::ptrdiff_t>(k) * own, k);
            return true;
        }
        // Else in batches (a load that goes to the temporary file appends a group at a time).
        TCompactSensor batch[kMaxGroup * 4];
        int held = 0;
        for (int k = 0; k < groups; ++k) {
            if (held + own > static_cast<int>(std::size(batch))) {
                if (m_pCompact->AddRange(batch, held) < held) return false;
                held = 0;
            }
            copyGroup(batch + held, k);
            held += own;
        }
        return m_pCompact->AddRange(batch, held) == held;
    }
    if (m_pCompact && !StopHoldingRuns()) return false;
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
    if (first < 0 || count <= 0 || first + count - 1 > GetLastIndex()) return false;
    if (m_pCompact && m_nGroup > 0) {
        // The slots of every group the values fall in.
        const int from = PlaceOf(first).group * (m_nGroup - 1);
        const int to = (PlaceOf(first + count - 1).group + 1) * (m_nGroup - 1);
        return m_pCompact->RangeInPlace(from, to - from) != nullptr;
    }
    return Holding([&](const auto& a) { return a.RangeInPlace(first, count) != nullptr; });
}

bool TSensorArray::Append(uint8_t flags, int count, const double values[]) {
    if (count <= 0) return true;
    if (m_pCompact && !StopHoldingRuns()) return false;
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
    return m_pCompact && m_nGroup == 0 ? m_pCompact->AppendInPlace(count) : nullptr;
}

TCompactSensor* TSensorArray::AppendGroupsInPlace(int groups, const TCompactSensor& run, int group,
                                                  int runChannel) {
    if (!m_pCompact || m_nGroup == 0 || group != m_nGroup || runChannel != m_nRunChannel ||
        groups <= 0 || groups > INT32_MAX / (m_nGroup - 1))
        return nullptr;
    const int firstGroup = GetStoredCount() / m_nGroup;
    TCompactSensor* at = m_pCompact->AppendInPlace(groups * (m_nGroup - 1));
    if (at) ExtendRuns(firstGroup, run);
    return at;
}

void TSensorArray::ExtendRuns(int g, const TCompactSensor& value) {
    if (m_runs.empty() || !SameSensor(m_runs.back().value, value)) m_runs.push_back({g, value});
}

TSensor* TSensorArray::AppendInPlace(int count) {
    return m_pCompact ? nullptr : m_pFull->AppendInPlace(count);
}

int TSensorArray::SpareInPlace() const {
    const int spare = Holding([](const auto& a) { return a.SpareInPlace(); });
    return m_nGroup > 0 ? spare / (m_nGroup - 1) * m_nGroup : spare;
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
    ForgetRuns();
    return true;
}

int TSensorArray::CopyTo(TSensorArray& destination) const {
    if (&destination == this) return 1;
    if (!destination.TakeFormOf(*this)) return 0;
    destination.TakeRunsOf(*this);
    return m_pCompact ? m_pCompact->CopyTo(*destination.m_pCompact)
                      : m_pFull->CopyTo(*destination.m_pFull);
}

int TSensorArray::ShareTo(TSensorArray& destination) const {
    if (&destination == this) return 1;
    if (!destination.TakeFormOf(*this)) return 0;
    destination.TakeRunsOf(*this);
    return m_pCompact ? m_pCompact->ShareTo(*destination.m_pCompact)
                      : m_pFull->ShareTo(*destination.m_pFull);
}

void TSensorArray::TakeRunsOf(const TSensorArray& source) {
    m_nGroup = source.m_nGroup;
    m_nRunChannel = source.m_nRunChannel;
    m_runs = source.m_runs;
}

bool TSensorArray::SlotOfCompact(int i, int flag, int& slot) {
    slot = i;
    if (m_nGroup == 0) return true;
    const Place at = PlaceOf(i);
    if (at.slot >= 0) {
        slot = at.slot;
        return true;
    }
    // The run's own flag changes nothing; the other gives each group its own value first.
    if (RunValue(at.group).GetFlag() == flag) return false;
    return StopHoldingRuns();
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
