// The channel-value pool: every reading's values, one per channel. A document has one pool;
// readings and their copies address it by first index + channel.
//
// A pool holds its values in one of two forms: full (a TSensor, double and flag, per value) or
// compact (a TCompactSensor, five bytes, per value), chosen while it is empty. Every value
// reads back the same double in either form. A value written to a compact pool that five bytes
// cannot hold exactly turns the whole pool to the full form first, so nothing written is ever
// rounded.
//
// A compact pool may also be told that its values come in groups (a reading's channels) of
// which one channel is the same along runs of groups (a survey line's number along the line):
// that channel is then held once per run, not once per group. Indices stay as they are; a
// write to that channel that differs from its run, or values appended in any other shape,
// give every group its own value again first.
//
// A compact pool whose groups have at most 16 values but the run channel holds them denser
// while every one of those values came as float32 thousandths: a group's 16 float32 and 16
// flag bits in 66 bytes. A write that form cannot hold, or values appended in another shape,
// turn it to the five-byte form (runs kept) first; it reads back as the five-byte form does.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "model/containers/tarray.h"
#include "model/records/compact_sensor.h"
#include "model/records/dense_sensor_group.h"
#include "model/records/reading.h"
#include "model/records/sensor.h"

namespace tarvex {

class TSensorArray {
    // visit(the container the pool's values are in), of either form.
    template <class Visit>
    auto Holding(Visit&& visit) const {
        if (m_pDense) return visit(*m_pDense);
        return m_pCompact ? visit(*m_pCompact) : visit(*m_pFull);
    }

public:
    TSensorArray();
    ~TSensorArray();
    TSensorArray(const TSensorArray&) = delete;
    TSensorArray& operator=(const TSensorArray&) = delete;

    // Turns an empty pool to the compact form; false when it holds values already or the
    // compact form's memory cannot be had. With a group of 2 to 256, values come in groups
    // of that many, and the group's value runChannel is held once per run of groups (in the
    // dense form where the group has at most 17 values).
    bool UseCompactForm(int group = 0, int runChannel = 0);
    bool IsCompact() const { return m_pCompact != nullptr || m_pDense != nullptr; }
    // Whether the pool holds its groups in the dense form (see above).
    bool IsDense() const { return m_pDense != nullptr; }
    // Whether the run channel is held once per run (see above).
    bool HoldsRuns() const { return m_nGroup > 0; }

    // Past the last element: value 0.0, flagged, and writes do nothing.
    double GetValue(int i) const;
    int GetFlag(int i) const;
    void SetValue(int i, double value);
    void Flag(int i);
    void Unflag(int i);

    double GetValue(int first, int offset) const { return GetValue(first + offset); }
    int GetFlag(int first, int offset) const { return GetFlag(first + offset); }
    void SetValue(int first, int offset, double value) { SetValue(first + offset, value); }
    void Flag(int first, int offset) { Flag(first + offset); }
    void Unflag(int first, int offset) { Unflag(first + offset); }

    // Value and flag of element i, with one read of the pool: as GetValue and GetFlag give them.
    void Read(int i, double& value, int& flag) const;
    // Value and flag of element i where they sit in memory, touching no cursor (so several
    // threads may read at once); false when the pool holds no element i in memory.
    bool ReadInPlace(int i, double& value, int& flag) const;
    // Whether ReadInPlace finds elements first .. first + count - 1.
    bool InPlace(int first, int count) const;

    // Appends count values with the flags given (bit 0 flags every value); false when the
    // pool refused one (its IsOk() is then 0).
    bool Append(uint8_t flags, int count, const double values[]);
    // Appends values in the compact form; a full-form pool takes them as their doubles.
    bool AppendCompact(const TCompactSensor* values, int count);
    // count slots at the end of a compact pool, to be filled in place; nullptr when the pool
    // is full-form, holds runs or lacks the room in memory.
    TCompactSensor* AppendCompactInPlace(int count);
    // `groups` whole groups at the end of a pool that holds runs of groups of `group` values
    // with run channel runChannel, each with `run` as its run channel's value (which extends
    // the last run or starts one): the slots of their other values, group - 1 a group in
    // channel order, to be filled in place. nullptr, and nothing appended, when the pool
    // holds no runs of that shape or lacks the room in memory. A dense pool of that shape
    // with the room turns to the five-byte form first.
    TCompactSensor* AppendGroupsInPlace(int groups, const TCompactSensor& run, int group,
                                        int runChannel);
    // As above for a dense pool: a dense group each, to be filled in place (every value
    // thousandths); nullptr, and nothing appended, when the pool is not dense in that shape or
    // lacks the room in memory.
    TDenseSensorGroup* AppendDenseInPlace(int groups, const TCompactSensor& run, int group,
                                          int runChannel);
    // The spare dense groups at the end of a dense pool, not counted: a load fills them in any
    // order, then counts them with AppendDenseInPlace. Null when the pool is not dense or has
    // no room in place.
    TDenseSensorGroup* DenseSpareSlots() { return m_pDense ? m_pDense->SpareSlots() : nullptr; }
    // As above for a full-form pool.
    TSensor* AppendInPlace(int count);
    int SpareInPlace() const;

    int GetLastIndex() const {
        if (m_nGroup > 0) return GetStoredCount() - 1;
        return Holding([](const auto& a) { return a.GetLastIndex(); });
    }
    int GetStoredCount() const {
        const int stored = Holding([](const auto& a) { return a.GetStoredCount(); });
        return m_nGroup > 0 ? stored / SlotsOfGroup() * m_nGroup : stored;
    }
    // The bytes the stored values take, in the pool's form.
    std::size_t GetStoredBytes() const {
        return Holding([](const auto& a) {
                   return static_cast<std::size_t>(a.GetStoredCount()) * a.kStride;
               }) +
               m_runs.size() * sizeof(Run);
    }
    int IsOk() const {
        return Holding([](const auto& a) { return a.IsOk(); });
    }
    bool IsInMemory() const {
        return Holding([](const auto& a) { return a.IsInMemory(); });
    }
    bool SharesBuffer() const {
        return Holding([](const auto& a) { return a.SharesBuffer(); });
    }
    int SetCapacity(int n) {
        if (m_nGroup > 0) n = (n / m_nGroup + 1) * SlotsOfGroup();
        if (m_pDense) return m_pDense->SetCapacity(n);
        return m_pCompact ? m_pCompact->SetCapacity(n) : m_pFull->SetCapacity(n);
    }
    void PrefaultUnfilled(ArrayPrefault& prefault) const {
        Holding([&](const auto& a) {
            a.PrefaultUnfilled(prefault);
            return 0;
        });
    }
    // The destination takes this pool's form and values.
    int CopyTo(TSensorArray& destination) const;
    int ShareTo(TSensorArray& destination) const;

private:
    // The elements of its container a group takes while runs are held.
    int SlotsOfGroup() const { return m_pDense ? 1 : m_nGroup - 1; }
    // Turns a dense pool to the five-byte form, runs kept; false (nothing changed) when the
    // memory for it cannot be had.
    bool LeaveDenseForm();
    // Whether values, appended to a dense pool, are whole groups it holds (the run channel
    // aside); AppendDense then appends them.
    bool DenseTakes(const TCompactSensor* values, int count) const;
    bool AppendDense(const TCompactSensor* values, int count);
    // Sets or clears the flag of compact slot `slot` (see PlaceOf) of a pool that holds runs.
    void FlagSlot(int slot, bool on);
    // Where value i lies in a pool that holds runs: in the run of its group (run channel)
    // or at slot `slot` of the compact values.
    struct Place {
        int group;
        int slot;  // -1 for the run channel
    };
    Place PlaceOf(int i) const {
        const auto group = static_cast<unsigned>(m_nGroup);
        const int g = static_cast<int>(static_cast<unsigned>(i) / group);
        const int c = i - g * m_nGroup;
        if (c == m_nRunChannel) return {g, -1};
        return {g, g * (m_nGroup - 1) + (c < m_nRunChannel ? c : c - 1)};
    }
    // The run value of group g.
    const TCompactSensor& RunValue(int g) const;
    // Value i of a compact pool as its five bytes.
    TCompactSensor CompactAt(int i) const;
    // Values first .. first + count - 1 of a compact pool as their five bytes, into out.
    void CopyCompact(int first, int count, TCompactSensor* out) const;
    // The pool holds every group's values whole again (its runs are given up or copied).
    void ForgetRuns();
    // Gives every group its own run channel value again; false (nothing changed) when the
    // memory for it cannot be had.
    bool StopHoldingRuns();
    // The slot of value i in the compact values, given out in `slot`; false when a write of
    // `flag` to it changes nothing (a run's own flag) or the runs could not be given up.
    bool SlotOfCompact(int i, int flag, int& slot);
    // Group g's run channel holds value: the last run goes on, or a new one starts at g.
    void ExtendRuns(int g, const TCompactSensor& value);
    // The run channel of each of `groups` whole groups of values, about to be appended, goes
    // on with the last run or starts one.
    void ExtendRunsOf(const TCompactSensor* values, int groups);
    // After a copy: the runs (or none) of source.
    void TakeRunsOf(const TSensorArray& source);

    bool Holds(int i) const { return i >= 0 && i <= GetLastIndex(); }
    // Takes the form of source, empty, ahead of a copy.
    bool TakeFormOf(const TSensorArray& source);
    // Turns a compact pool to the full form, every value and flag kept.
    bool UseFullForm();

    std::unique_ptr<TArray<TSensor>> m_pFull;             // always there; empty while compact
    std::unique_ptr<TArray<TCompactSensor>> m_pCompact;   // only in the compact form
    std::unique_ptr<TArray<TDenseSensorGroup>> m_pDense;  // only in the dense form
    // While runs are held: the group's size and the channel held per run; the runs in order,
    // each from its first group to the next run's.
    struct Run {
        int firstGroup;
        TCompactSensor value;
    };
    static constexpr int kMaxGroup = 256;
    int m_nGroup = 0;
    int m_nRunChannel = 0;
    std::vector<Run> m_runs;
};

// The program-wide pool and the default reading built on it: two zero values, flags 0,
// time 0, no raw record. Made on first use and kept for the life of the process.
TSensorArray& DefaultSensorPool();
const TReading& DefaultReading();

}  // namespace tarvex
