/*
 * Stores sensor values with their flags in one of three forms: full doubles, five-byte values, or
 * dense groups, the last two optionally leaving one channel of each group out and keeping it as
 * runs of equal values. UseCompactForm picks the form while the pool is empty; after that a value
 * or flag the form cannot hold moves the pool towards the roomier ones, from dense to five-byte to
 * full. Each conversion fills a new container aside and swaps it in at the end, so a refusal
 * leaves the values readable. Readers and writers turn a value index into a group and a slot
 * first, and the slots, the group size, the run channel and the runs have to change together.
 */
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

// Compares bit patterns, not numbers: 0.0 and -0.0 differ, and a NaN equals itself. The writers
// use it to decide that storing a value would lose nothing.
bool SameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// Compares the stored fields, not the decoded value. Two encodings of one number count as
// different, which costs ExtendRuns an extra run and nothing else.
bool SameSensor(const TCompactSensor& a, const TCompactSensor& b) {
    return a.m_nValue == b.m_nValue && a.m_byBits == b.m_byBits;
}

// An empty container of one form; nullptr when memory for it cannot be had.
template <class T>
std::unique_ptr<TArray<T>> NewArray() {
    return std::unique_ptr<TArray<T>>(new (std::nothrow) TArray<T>());
}

}  // namespace

// A pool starts full and empty. The full container stays allocated, though empty, while a compact
// form is in use.
TSensorArray::TSensorArray() : m_pFull(std::make_unique<TArray<TSensor>>()) {}

TSensorArray::~TSensorArray() = default;

// The form can change only while the pool is empty; later calls just tell whether it is compact
// already. A group size or run channel out of range is no failure: it gives the plain five-byte
// form without runs. With a valid pair, a group whose other channels fit one TDenseSensorGroup
// goes dense, a larger one goes to five-byte slots.
bool TSensorArray::UseCompactForm(int group, int runChannel) {
    if (GetLastIndex() >= 0) return IsCompact();
    const bool runs = group >= 2 && group <= kMaxGroup && runChannel >= 0 && runChannel < group;
    if (runs && group - 1 <= TDenseSensorGroup::kValues) {
        if (!m_pDense) {
            auto dense = NewArray<TDenseSensorGroup>();
            if (!dense || !dense->IsOk()) return false;
            m_pDense = std::move(dense);
        }
        // The other form is dropped only once the new one exists, so a refused allocation leaves
        // the pool as it was.
        m_pCompact.reset();
    } else {
        if (!m_pCompact) {
            auto compact = NewArray<TCompactSensor>();
            if (!compact || !compact->IsOk()) return false;
            m_pCompact = std::move(compact);
        }
        m_pDense.reset();
    }
    ForgetRuns();
    if (runs) {
        m_nGroup = group;
        m_nRunChannel = runChannel;
    }
    return true;
}

// Each run records only its first group and lasts until the next one starts. With runs starting at
// groups 0, 5 and 9, group 7 finds 9 as the first later start and steps back to the run from 5.
// There must be a run starting at or before g, or the step back leaves the vector. The reference
// lasts until m_runs changes.
const TCompactSensor& TSensorArray::RunValue(int g) const {
    const auto after =
        std::upper_bound(m_runs.begin(), m_runs.end(), g,
                         [](int group, const Run& r) { return group < r.firstGroup; });
    return std::prev(after)->value;
}

// Slots are numbered through the whole pool, leaving out the run channel. With groups of 4 and run
// channel 1, value 6 is channel 2 of group 1: slot 1 * 3 + 1 = 4, and so value 4 - 3 = 1 within
// its dense group.
TCompactSensor TSensorArray::CompactAt(int i) const {
    if (m_nGroup == 0) return m_pCompact->GetAt(i);
    const Place at = PlaceOf(i);
    if (at.slot < 0) return RunValue(at.group);
    if (m_pDense) return m_pDense->GetAt(at.group).At(at.slot - at.group * (m_nGroup - 1));
    return m_pCompact->GetAt(at.slot);
}

// Turns dense groups into five-byte slots in the same order, so slot numbers, group size and runs
// stay valid and are not touched. True at once when the pool is not dense; on false the dense
// groups are still in place.
bool TSensorArray::LeaveDenseForm() {
    if (!m_pDense) return true;
    auto compact = NewArray<TCompactSensor>();
    if (!compact || !compact->IsOk()) return false;
    const int own = m_nGroup - 1;
    const int groups = m_pDense->GetStoredCount();
    // The five-byte form keeps the room the dense one had, in memory or in its file.
    if (!m_pDense->IsInMemory() && !compact->CreateTempFile()) return false;
    // Spare groups are counted in as slots: 10 groups stored and 6 spare with 3 slots each ask for
    // 16 * 3 + 1 = 49. AppendGroupsInPlace checks the dense room before converting and relies on
    // finding it again afterwards.
    if (m_pDense->IsInMemory()) compact->SetCapacity((groups + m_pDense->SpareInPlace()) * own + 1);
    // In blocks, so a pool that went to its file is read a block at a time.
    constexpr int kBlock = 256;
    std::vector<TDenseSensorGroup> from(kBlock);
    std::vector<TCompactSensor> to(static_cast<std::size_t>(kBlock) * TDenseSensorGroup::kValues);
    for (int first = 0; first < groups; first += kBlock) {
        const int n = std::min(kBlock, groups - first);
        m_pDense->CopyRange(first, n, from.data());
        for (int g = 0; g < n; ++g)
            for (int j = 0; j < own; ++j)
                to[static_cast<std::size_t>(g * own + j)] = from[static_cast<std::size_t>(g)].At(j);
        // A dense group may have more places than the pool uses; only the first `own` of each are
        // packed, without gaps between groups.
        if (compact->AddRange(to.data(), n * own) < n * own) return false;
    }
    m_pCompact = std::move(compact);
    m_pDense.reset();
    return true;
}

// Takes a slot, not a value index; callers get it from SlotOfCompact. The element is copied out,
// changed and set back whole. In the dense form with 3 slots to a group, slot 7 is value 1 of
// group 2.
void TSensorArray::FlagSlot(int slot, bool on) {
    if (m_pDense) {
        const int g = slot / (m_nGroup - 1);
        TDenseSensorGroup group = m_pDense->GetAt(g);
        group.SetFlag(slot - g * (m_nGroup - 1), on);
        m_pDense->SetAt(g, group);
        return;
    }
    TCompactSensor sensor = m_pCompact->GetAt(slot);
    if (on)
        sensor.SetFlag();
    else
        sensor.ClearFlag();
    m_pCompact->SetAt(slot, sensor);
}

// Gives values in index order with the run channel put back in, whichever compact form is held.
// This is what lets the conversions below ignore runs; only a pool without runs can copy the range
// in one go.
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

// Gives each group its own copy of the run channel, so that a value index is a slot again: 3
// groups of 4 go from 9 slots to 12 values. A dense pool becomes five-byte first, and stays so
// even if a later step fails.
bool TSensorArray::StopHoldingRuns() {
    if (m_nGroup == 0) return true;
    if (!LeaveDenseForm()) return false;
    auto plain = NewArray<TCompactSensor>();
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
    // The runs may go only after the last CopyCompact, which reads the run channel from them.
    ForgetRuns();
    return true;
}

// The last resort, since the full form takes any double. The compact forms are dropped only after
// every value has been copied, so false means the pool is still compact and unchanged.
bool TSensorArray::UseFullForm() {
    if (!IsCompact()) return true;
    auto full = NewArray<TSensor>();
    if (!full) return false;
    const int count = GetStoredCount();
    if (IsInMemory()) full->SetCapacity(count + 1);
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
    m_pDense.reset();
    ForgetRuns();
    return true;
}

// An index the pool does not hold reads as 0.0 here and as flagged (1) in GetFlag, so such a value
// counts as a flagged zero.
double TSensorArray::GetValue(int i) const {
    if (!Holds(i)) return 0.0;
    return IsCompact() ? CompactAt(i).GetValue() : m_pFull->GetAt(i).GetValue();
}

int TSensorArray::GetFlag(int i) const {
    if (!Holds(i)) return 1;
    return IsCompact() ? CompactAt(i).GetFlag() : m_pFull->GetAt(i).GetFlag();
}

// Keeps the flag and changes only the value, trying the present form first. Each conversion
// changes where value i lives, so every stage below tests the form again instead of reusing an
// earlier place. When a conversion is refused, the write is dropped and the old value stays.
void TSensorArray::SetValue(int i, double value) {
    if (!Holds(i)) return;
    if (m_pDense) {
        const Place at = PlaceOf(i);
        // A value the dense form holds is written in place; any other turns the pool to
        // the five-byte form first, which writes it as it would have.
        const TCompactSensor held = TCompactSensor::Thousandths(NearestFloat(value / 1000.0));
        // The value must come back bit for bit after the rounding to float, otherwise the dense
        // form would quietly change it.
        if (at.slot >= 0 && SameBits(held.GetValue(), value)) {
            TDenseSensorGroup group = m_pDense->GetAt(at.group);
            const int j = at.slot - at.group * (m_nGroup - 1);
            // The flag is read before Put replaces the whole entry, then set again.
            const int flag = group.At(j).GetFlag();
            group.Put(j, held);
            group.SetFlag(j, flag != 0);
            m_pDense->SetAt(at.group, group);
            return;
        }
        // A value of the run channel stays dense here: it may equal its run, in which case nothing
        // needs converting.
        if (at.slot >= 0 && !LeaveDenseForm()) return;
    }
    if (IsCompact() && m_nGroup > 0) {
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
    // Reached with i as a plain index: either the pool never had runs or StopHoldingRuns has just
    // written them out. After UseFullForm above, m_pCompact is null and the full write below
    // applies.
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

// SlotOfCompact overwrites i with the slot. If it had to write the runs out, i keeps its value,
// which is then the right slot of the plain pool. A false ends the call, whether the run already
// has this flag or the runs could not be written out.
void TSensorArray::Flag(int i) {
    if (!Holds(i)) return;
    if (IsCompact() && !SlotOfCompact(i, 1, i)) return;
    if (IsCompact()) {
        FlagSlot(i, true);
        return;
    }
    TSensor sensor = m_pFull->GetAt(i);
    sensor.SetFlag();
    m_pFull->SetAt(i, sensor);
}

void TSensorArray::Unflag(int i) {
    if (!Holds(i)) return;
    if (IsCompact() && !SlotOfCompact(i, 0, i)) return;
    if (IsCompact()) {
        FlagSlot(i, false);
        return;
    }
    TSensor sensor = m_pFull->GetAt(i);
    sensor.ClearFlag();
    m_pFull->SetAt(i, sensor);
}

// Answers only from memory. False leaves value and flag untouched and means the index is out of
// range or its element is not in memory. A run channel value succeeds even for a pool in its
// temporary file, as the runs are held in memory.
bool TSensorArray::ReadInPlace(int i, double& value, int& flag) const {
    if (i < 0 || i > GetLastIndex()) return false;
    if (IsCompact()) {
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
            if (m_pDense) {
                const TDenseSensorGroup* group = m_pDense->RangeInPlace(place.group, 1);
                if (!group) return false;
                const TCompactSensor at = group->At(slot - place.group * (m_nGroup - 1));
                value = at.GetValue();
                flag = at.GetFlag();
                return true;
            }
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

// The fallback also settles indexes out of range, which give 0.0 and flag 1.
void TSensorArray::Read(int i, double& value, int& flag) const {
    if (ReadInPlace(i, value, flag)) return;
    value = GetValue(i);
    flag = GetFlag(i);
}

// Tries the tightest form first: dense if every group fits, then five-byte slots with runs if the
// count is whole groups, then plain five-byte values, then full ones. A count that would break a
// group ends the runs, which is why a pool with runs always ends on a group boundary. With groups
// of 4 and run channel 1, values 0 to 7 give 1 and 5 to the runs and 0, 2, 3, 4, 6, 7 to the
// slots.
bool TSensorArray::AppendCompact(const TCompactSensor* values, int count) {
    if (count <= 0) return true;
    if (m_pDense && DenseTakes(values, count)) return AppendDense(values, count);
    if (!LeaveDenseForm()) return false;
    if (m_pCompact && m_nGroup > 0 && count % m_nGroup == 0) {
        const int groups = count / m_nGroup;
        // Before the slots are added: the first new group's number comes from the stored count,
        // which the append moves on.
        ExtendRunsOf(values, groups);
        // The other channels of each group, those before the run channel and those after.
        const int own = m_nGroup - 1;
        // Copies the channels before the run channel, skips one, then copies those after. Either
        // part may be empty when the run channel is the first or last.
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
        // The batch is written out before a group that would not fit, so groups are never split
        // between two AddRange calls. The array holds at least four groups, as a group has fewer
        // than kMaxGroup slots.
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

// The range is widened to whole groups, because its first or last value may be on the run channel
// and have no slot. With groups of 4, values 6 to 9 touch groups 1 and 2, so slots 3 up to 9 are
// asked for. An empty range gives false.
bool TSensorArray::InPlace(int first, int count) const {
    if (first < 0 || count <= 0 || first + count - 1 > GetLastIndex()) return false;
    if (m_pDense) {
        const int from = PlaceOf(first).group;
        const int to = PlaceOf(first + count - 1).group + 1;
        return m_pDense->RangeInPlace(from, to - from) != nullptr;
    }
    if (m_pCompact && m_nGroup > 0) {
        // The slots of every group the values fall in.
        const int from = PlaceOf(first).group * (m_nGroup - 1);
        const int to = (PlaceOf(first + count - 1).group + 1) * (m_nGroup - 1);
        return m_pCompact->RangeInPlace(from, to - from) != nullptr;
    }
    return Holding([&](const auto& a) { return a.RangeInPlace(first, count) != nullptr; });
}

// Plain doubles arrive without any promise about groups or precision, so dense groups and runs are
// given up first, even if these values would have fitted.
bool TSensorArray::Append(uint8_t flags, int count, const double values[]) {
    if (count <= 0) return true;
    if (!LeaveDenseForm()) return false;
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
            // Stops at the first value that did not fit, after its predecessors are stored. With
            // 100 values and the 41st too wide, k is 32 + 8 = 40, and the last 60 go to the full
            // form.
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

// Null for a pool with runs, where a value index is not a slot; AppendGroupsInPlace serves those.
TCompactSensor* TSensorArray::AppendCompactInPlace(int count) {
    return m_pCompact && m_nGroup == 0 ? m_pCompact->AppendInPlace(count) : nullptr;
}

// Makes room for whole groups that share one run channel value and returns their slots for the
// caller to fill, group after group with the run channel left out. Null when the grouping differs
// or there is no room in place.
TCompactSensor* TSensorArray::AppendGroupsInPlace(int groups, const TCompactSensor& run, int group,
                                                  int runChannel) {
    // Slots of the five-byte form may be filled with any value: a dense pool leaves its form.
    if (m_pDense && group == m_nGroup && runChannel == m_nRunChannel && groups > 0 &&
        m_pDense->SpareInPlace() >= groups && !LeaveDenseForm())
        return nullptr;
    // m_nGroup is tested for 0 before it divides. The limit keeps the slot count within int: with
    // groups of 4, at most 715827882 groups.
    if (!m_pCompact || m_nGroup == 0 || group != m_nGroup || runChannel != m_nRunChannel ||
        groups <= 0 || groups > INT32_MAX / (m_nGroup - 1))
        return nullptr;
    const int firstGroup = GetStoredCount() / m_nGroup;
    TCompactSensor* at = m_pCompact->AppendInPlace(groups * (m_nGroup - 1));
    // The run is recorded only once the slots exist, and with the group number taken before the
    // append.
    if (at) ExtendRuns(firstGroup, run);
    return at;
}

// The dense counterpart of AppendGroupsInPlace: it never converts the pool, and the caller has to
// fill each returned group with values the dense form can hold.
TDenseSensorGroup* TSensorArray::AppendDenseInPlace(int groups, const TCompactSensor& run,
                                                    int group, int runChannel) {
    if (!m_pDense || group != m_nGroup || runChannel != m_nRunChannel || groups <= 0)
        return nullptr;
    const int firstGroup = m_pDense->GetStoredCount();
    TDenseSensorGroup* at = m_pDense->AppendInPlace(groups);
    if (at) ExtendRuns(firstGroup, run);
    return at;
}

// The run channel is not tested, since its value goes to the runs and may be anything a
// TCompactSensor holds.
bool TSensorArray::DenseTakes(const TCompactSensor* values, int count) const {
    if (count % m_nGroup != 0) return false;
    for (int i = 0; i < count; ++i)
        if (i % m_nGroup != m_nRunChannel && !TDenseSensorGroup::Holds(values[i])) return false;
    return true;
}

// Expects DenseTakes to have accepted the values: neither whole groups nor fitting values are
// checked again.
bool TSensorArray::AppendDense(const TCompactSensor* values, int count) {
    const int groups = count / m_nGroup;
    const auto from = [&](int k, int c) {
        return values[static_cast<std::ptrdiff_t>(k) * m_nGroup + c];
    };
    ExtendRunsOf(values, groups);
    const auto make = [&](int k) {
        // Cleared first, so places beyond the group's own channels have a defined content.
        TDenseSensorGroup group{};
        for (int c = 0, j = 0; c < m_nGroup; ++c)
            if (c != m_nRunChannel) group.Put(j++, from(k, c));
        return group;
    };
    if (TDenseSensorGroup* at = m_pDense->AppendInPlace(groups)) {
        for (int k = 0; k < groups; ++k) at[k] = make(k);
        return true;
    }
    // A group at a time: a pool in its temporary file has no room in place.
    for (int k = 0; k < groups; ++k)
        if (m_pDense->Add(make(k)) < 1) return false;
    return true;
}

// Opens a run only where the value changes: 7, 7, 9 for groups 0, 1, 2 leave runs at 0 and 2.
// Groups must come in rising order, because RunValue searches m_runs as sorted.
void TSensorArray::ExtendRuns(int g, const TCompactSensor& value) {
    if (m_runs.empty() || !SameSensor(m_runs.back().value, value)) m_runs.push_back({g, value});
}

void TSensorArray::ExtendRunsOf(const TCompactSensor* values, int groups) {
    const int firstGroup = GetStoredCount() / m_nGroup;
    for (int k = 0; k < groups; ++k)
        ExtendRuns(firstGroup + k,
                   values[static_cast<std::ptrdiff_t>(k) * m_nGroup + m_nRunChannel]);
}

TSensor* TSensorArray::AppendInPlace(int count) {
    return IsCompact() ? nullptr : m_pFull->AppendInPlace(count);
}

// Counted in values, run channel included, and rounded down to whole groups: with groups of 4 held
// in 3 slots, 10 free slots make 3 groups, or 12 values.
int TSensorArray::SpareInPlace() const {
    const int spare = Holding([](const auto& a) { return a.SpareInPlace(); });
    return m_nGroup > 0 ? spare / SlotsOfGroup() * m_nGroup : spare;
}

// Does nothing when the forms agree. Otherwise all containers are made before any is replaced, so
// false leaves this pool intact, while success leaves it empty in the new form. The grouping is
// left for TakeRunsOf to set.
bool TSensorArray::TakeFormOf(const TSensorArray& source) {
    if (IsDense() == source.IsDense() && (m_pCompact != nullptr) == (source.m_pCompact != nullptr))
        return true;
    auto full = NewArray<TSensor>();
    auto dense = source.m_pDense ? NewArray<TDenseSensorGroup>() : nullptr;
    auto compact = source.m_pCompact ? NewArray<TCompactSensor>() : nullptr;
    if (!full || (source.m_pDense && !dense) || (source.m_pCompact && !compact)) return false;
    m_pFull = std::move(full);
    m_pDense = std::move(dense);
    m_pCompact = std::move(compact);
    if (!IsCompact()) ForgetRuns();
    return true;
}

// Gives 1 for a copy onto itself and 0 when the form cannot be made; otherwise the container's own
// result. The form comes before the runs, so a refusal does not leave the destination with runs
// that do not match its slots.
int TSensorArray::CopyTo(TSensorArray& destination) const {
    if (&destination == this) return 1;
    if (!destination.TakeFormOf(*this)) return 0;
    destination.TakeRunsOf(*this);
    if (m_pDense) return m_pDense->CopyTo(*destination.m_pDense);
    return m_pCompact ? m_pCompact->CopyTo(*destination.m_pCompact)
                      : m_pFull->CopyTo(*destination.m_pFull);
}

// Same order as CopyTo, but the elements go through the container's ShareTo; the runs are copied
// all the same.
int TSensorArray::ShareTo(TSensorArray& destination) const {
    if (&destination == this) return 1;
    if (!destination.TakeFormOf(*this)) return 0;
    destination.TakeRunsOf(*this);
    if (m_pDense) return m_pDense->ShareTo(*destination.m_pDense);
    return m_pCompact ? m_pCompact->ShareTo(*destination.m_pCompact)
                      : m_pFull->ShareTo(*destination.m_pFull);
}

void TSensorArray::TakeRunsOf(const TSensorArray& source) {
    m_nGroup = source.m_nGroup;
    m_nRunChannel = source.m_nRunChannel;
    m_runs = source.m_runs;
}

// Finds the slot whose flag is to change. True means go on with `slot`; false means stop, either
// because the run already has that flag or because the runs could not be written out. i is taken
// by value, so the caller may pass the same variable for both.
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

// Built at the first call and the same object for every caller, so a change through the reference
// is seen by all.
TSensorArray& DefaultSensorPool() {
    static TSensorArray pool;
    return pool;
}

// Building the reading calls DefaultSensorPool, so the pool is complete first and, as statics go
// in reverse order, outlives the reading that was given its address.
const TReading& DefaultReading() {
    static const TReading reading = [] {
        const double zeros[2] = {0.0, 0.0};
        return TReading(&DefaultSensorPool(), 0, 2, zeros, 0.0, -1);
    }();
    return reading;
}

}  // namespace tarvex
