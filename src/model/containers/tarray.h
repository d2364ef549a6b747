// TArray<T>: the container of every survey record. An append-only array of packed records,
// passed by value in and out, that lives in a heap buffer and moves itself into a private
// temporary file when the heap refuses to grow it, so a huge survey is slow, not lost.
// A container never goes back to memory once it has moved. When neither memory nor the
// temporary file can take a record, the container refuses it and every later one (ok
// becomes 0), keeps the records it holds, and the record file tells the user why.
//
// ShareTo gives a second container the same memory instead of a copy: both read it, and
// the first of them to change anything takes its own copy then. An opened survey's undo
// copies are such twins, so a survey that is only viewed, exported or saved is held once.
#pragma once

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "model/containers/array_memory.h"
#include "model/containers/record_file.h"

namespace tarvex {

template <class T>
class TArray {
    static_assert(std::is_trivially_copyable_v<T>, "records are copied as bytes");

public:
    static constexpr std::size_t kStride = sizeof(T);
    static constexpr int kInitialElements = 100;

    TArray();
    virtual ~TArray() { ReleaseBuffer(); }
    TArray(const TArray&) = delete;
    TArray& operator=(const TArray&) = delete;

    // Appends a copy: 1, or 0 with nothing counted when it cannot be kept (and from then on).
    int Add(const T& element);
    // Appends copies of count elements in order, as Add does one by one (in memory as one
    // block): how many were kept. Those after the first refused one are refused too.
    int AddRange(const T* elements, int count);
    // How many more elements fit at the end as the buffer stands, for AppendInPlace: 0 in
    // file mode, for a shared buffer, or once the container refuses records.
    int SpareInPlace() const;
    // Room for count more elements at the end, counted as stored at once: the first of them,
    // for the caller to fill in place before anything else reads or changes the container
    // (a load writes a batch of records so, without a call per record). Null, with nothing
    // counted, when more than SpareInPlace() are asked for; the caller then Adds them.
    T* AppendInPlace(int count);
    // The SpareInPlace() slots at the end, not counted: a load that learns how many records
    // it holds only at their end fills them in any order, then counts the filled ones with
    // AppendInPlace (which keeps what they hold). Null when there is no room in place.
    T* SpareSlots() {
        if (SpareInPlace() <= 0) return nullptr;
        MarkChanged();
        return reinterpret_cast<T*>(m_pItems +
                                    static_cast<std::size_t>(m_nLastIndex + 1) * kStride);
    }
    // Stored elements first .. first + count - 1 where they sit, for the caller to change in
    // place (from several threads, each on its own elements) before anything else reads or
    // changes the container: a whole-survey rearrangement then costs no call per element.
    // Null when they are not all in memory; the caller then uses GetAt and SetAt.
    T* ChangeInPlace(int first, int count);
    // A copy of element i (0 <= i <= last index); moves the cursor to i.
    T GetAt(int i) const;
    // Copies of elements first .. first + count - 1 into out (callers keep to the stored
    // range), read as one block where the storage allows: scans of the whole array (drawing,
    // searches) then cost a copy per block rather than a call per element, also from a
    // temporary file. Elements that cannot be read come out as GetAt gives them.
    void CopyRange(int first, int count, T* out) const;
    // Calls visit(i, element) for i = first .. last (kept to the stored range) in order:
    // in place where the elements sit in memory, else through CopyRange a block at a time.
    // The visitor leaves this container alone.
    template <class Visit>
    void ForEachInRange(int first, int last, Visit&& visit) const;
    // The same a block at a time: visit(i, items, count) for elements i .. i + count - 1,
    // blocks in order, so that a tight loop over a block keeps what it folds in registers.
    template <class Visit>
    void ForEachBlock(int first, int last, Visit&& visit) const;
    // Elements first .. first + count - 1 where they sit, for reading while nothing changes
    // the container; null when they are not all in memory (file mode, unfilled bytes).
    const T* RangeInPlace(int first, int count) const;
    // A count that grows whenever an element or the counts may have changed: what a
    // container derives from its elements (an index of the flagged readings, say) stays
    // valid while it stays the same.
    std::uint64_t ChangeCount() const { return m_nChangeCount; }
    // Stores a copy as element i; no count or cursor changes.
    void SetAt(int i, const T& element);
    // Memory mode only: room for exactly n elements (never fewer than are stored, never
    // none). 0 in file mode or when the heap refuses; the buffer is then unchanged.
    int SetCapacity(int n);
    // Hands the part of the buffer no element fills yet to a prefault: for a load that has
    // just set the capacity it is about to fill, in the order given.
    void PrefaultUnfilled(ArrayPrefault& prefault,
                          ArrayPrefault::Fill fill = ArrayPrefault::Fill::FrontToBack) const {
        if (m_bInMemory && !m_pShare)
            prefault.Add(m_pItems, m_nFilledBytes, m_nCapacityBytes, fill);
    }
    // Makes the destination an element-by-element copy of this container: counts and
    // elements, not what derived classes add. 0 when the destination had to move to a
    // temporary file and none could be made.
    int CopyTo(TArray<T>& destination) const;
    // As CopyTo, but an in-memory container lends its buffer instead of copying it: the two
    // share it until either changes an element, counts or capacity, and the one that does
    // takes a copy first. From (or into) a temporary file this is CopyTo, and a destination
    // in memory moves to its own file first.
    int ShareTo(TArray<T>& destination) const;
    // Whether this container's elements sit in memory another container reads too.
    bool SharesBuffer() const { return m_pShare != nullptr; }
    // Moves into a new temporary file's care; 0 (and ok := 0) when none can be made.
    int CreateTempFile();
    // Inserts a copy at index i and moves elements i .. last one place up; the counts grow
    // by 1. It never appends: 0, with nothing inserted, for an index outside 0 .. last. 0
    // also when the container no longer takes records, or when the temporary file refused
    // a write while elements were being moved.
    int InsertAt(int i, const T& element);

    int GetLastIndex() const { return m_nLastIndex; }
    int GetLiveCount() const { return m_nLiveCount; }
    int GetStoredCount() const { return m_nStoredCount; }
    int IsOk() const { return m_bOk; }
    void IncrementLiveCount() {
        MarkChanged();
        ++m_nLiveCount;
    }
    void DecrementLiveCount() {
        MarkChanged();
        if (m_nLiveCount > 0) --m_nLiveCount;
    }
    int GetCursor() const { return m_nCursor; }
    bool IsInMemory() const { return m_bInMemory; }
    std::size_t GetCapacityBytes() const { return m_nCapacityBytes; }
    const std::string& GetTempFileName() const { return m_file.Name(); }

protected:
    // Every member that may change elements or counts calls this first.
    void MarkChanged() { ++m_nChangeCount; }
    // Leaves memory for a temporary file, taking the first `count` elements along. False
    // (and ok := 0) when no file can take them: the container then stays in memory as it was.
    bool MoveToFile(int count);
    bool FitsInBuffer(int i) const {
        return i >= 0 && (static_cast<std::size_t>(i) + 1) * kStride <= m_nCapacityBytes;
    }
    // Reallocates the buffer to `bytes`; what was added reads as zero. False: unchanged.
    bool ResizeBuffer(std::size_t bytes);
    // The buffer's bytes [offset, offset + size), ready to be written: any gap before them
    // past the filled mark is zeroed first.
    unsigned char* BytesToWrite(std::size_t offset, std::size_t size) {
        if (offset > m_nFilledBytes)
            std::memset(m_pItems + m_nFilledBytes, 0, offset - m_nFilledBytes);
        m_nFilledBytes = std::max(m_nFilledBytes, offset + size);
        return m_pItems + offset;
    }
    // Copies the buffer's bytes [offset, offset + size) out; past the filled mark they read as
    // zero.
    void ReadBytes(std::size_t offset, void* out, std::size_t size) const {
        if (offset + size <= m_nFilledBytes) {
            std::memcpy(out, m_pItems + offset, size);
            return;
        }
        const std::size_t filled =
            offset < m_nFilledBytes ? std::min(size, m_nFilledBytes - offset) : 0;
        std::memcpy(out, m_pItems + offset, filled);
        std::memset(static_cast<unsigned char*>(out) + filled, 0, size - filled);
    }
    // The elements in place, for whole-array algorithms that change them; null in file
    // mode (which is where a buffer that cannot be unshared for want of memory goes).
    T* ItemsInMemory() {
        MarkChanged();
        return OwnBuffer() && m_bInMemory ? reinterpret_cast<T*>(m_pItems) : nullptr;
    }
    // Bulk copies of elements first .. first + count - 1 (callers keep to the stored range).
    bool ReadRange(int first, int count, T* out) const;
    bool WriteRange(int first, int count, const T* in);
    bool WriteToFile(int i, const T& element) {
        return m_file.Write(static_cast<std::size_t>(i) * kStride, &element, kStride);
    }

    // Before anything is written to a shared buffer: this container's own copy of it. When
    // memory refuses one, the container moves to its temporary file instead; false (ok := 0)
    // when that fails too. True at once when nothing is shared.
    bool OwnBuffer() { return !m_pShare || TakeOwnCopy(); }
    bool TakeOwnCopy();
    // Lets go of the buffer: frees it unless another container still reads it.
    void ReleaseBuffer();

    // Held by every container that reads one buffer: how many they are.
    struct Share {
        std::atomic<int> holders;
    };

    RecordFile m_file;
    mutable Share* m_pShare = nullptr;  // null: the buffer is this container's alone
    int m_bOk = 1;
    int m_nLastIndex = -1;
    int m_nLiveCount = 0;
    int m_nStoredCount = 0;
    mutable int m_nCursor = -1;
    unsigned char* m_pItems = nullptr;
    std::size_t m_nCapacityBytes = 0;  // tracked here: the heap's own idea of a block differs
    // Bytes from the buffer's start that hold records or zeroes; from there to the capacity
    // the buffer holds whatever the heap handed over. Growth does not zero what it adds:
    // records are about to fill it, and touching a survey-sized reservation twice costs as
    // much as the import itself.
    std::size_t m_nFilledBytes = 0;
    int m_bInMemory = 1;
    std::uint64_t m_nChangeCount = 1;
};

template <class T>
TArray<T>::TArray() {
    if (!ResizeBuffer(kInitialElements * kStride)) {
        m_bInMemory = 0;
        CreateTempFile();
    }
}

template <class T>
bool TArray<T>::ResizeBuffer(std::size_t bytes) {
    if (m_pShare) {
        // A shared buffer is never resized in place: the new size is this container's own copy.
        void* block = ArrayResize(nullptr, 0, bytes);
        if (!block) return false;
        const std::size_t kept = std::min(m_nFilledBytes, bytes);
        std::memcpy(block, m_pItems, kept);
        ReleaseBuffer();
        m_pItems = static_cast<unsigned char*>(block);
        m_nCapacityBytes = bytes;
        m_nFilledBytes = kept;
        return true;
    }
    void* block = ArrayResize(m_pItems, m_nCapacityBytes, bytes, m_nFilledBytes);
    if (!block) return false;
    m_pItems = static_cast<unsigned char*>(block);
    m_nCapacityBytes = bytes;
    m_nFilledBytes = std::min(m_nFilledBytes, bytes);
    return true;
}

template <class T>
void TArray<T>::ReleaseBuffer() {
    if (m_pShare) {
        if (m_pShare->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete m_pShare;
            ArrayFree(m_pItems, m_nCapacityBytes);
        }
        m_pShare = nullptr;
    } else {
        ArrayFree(m_pItems, m_nCapacityBytes);
    }
    m_pItems = nullptr;
    m_nCapacityBytes = 0;
    m_nFilledBytes = 0;
}

template <class T>
bool TArray<T>::TakeOwnCopy() {
    if (m_pShare->holders.load(std::memory_order_acquire) == 1) {
        // The others have let go: the buffer is this container's alone already.
        delete m_pShare;
        m_pShare = nullptr;
        return true;
    }
    if (ResizeBuffer(m_nCapacityBytes)) return true;
    std::fprintf(stderr, "TArray<T>::OwnBuffer : Can not copy shared memory. File %s line %d\n",
                 __FILE__, __LINE__);
    return MoveToFile(m_nStoredCount);
}

template <class T>
int TArray<T>::CreateTempFile() {
    if (m_file.Create()) return 1;
    m_bOk = 0;
    return 0;
}

template <class T>
bool TArray<T>::MoveToFile(int count) {
    if (!CreateTempFile()) return false;
    if (m_pItems && count > 0 &&
        !m_file.Write(0, m_pItems, static_cast<std::size_t>(count) * kStride)) {
        m_bOk = 0;
        return false;
    }
    m_bInMemory = 0;
    ReleaseBuffer();
    return true;
}

template <class T>
int TArray<T>::Add(const T& element) {
    MarkChanged();
    if (!m_bOk) return 0;
    if (!OwnBuffer()) return 0;
    const int index = m_nLastIndex + 1;
    const std::size_t needed = static_cast<std::size_t>(index + 1) * kStride;
    if (m_bInMemory && needed >= m_nCapacityBytes) {
        // Grows already when the new element would just fill the buffer: 20 % plus 100
        // bytes, repeated only when a buffer cut short by SetCapacity needs more than one step.
        std::size_t grown = m_nCapacityBytes;
        do {
            grown += static_cast<std::size_t>(0.2 * static_cast<double>(grown)) + 100;
        } while (grown < needed);
        if (!ResizeBuffer(grown)) {
            std::fprintf(stderr, "TArray<T>::Add : Can not realloc memory. File %s line %d\n",
                         __FILE__, __LINE__);
            if (!MoveToFile(index)) return 0;
        }
    }
    if (m_bInMemory) {
        std::memcpy(BytesToWrite(static_cast<std::size_t>(index) * kStride, kStride), &element,
                    kStride);
    } else if (!WriteToFile(index, element)) {
        m_bOk = 0;
        return 0;
    }
    ++m_nLastIndex;
    ++m_nLiveCount;
    ++m_nStoredCount;
    return 1;
}

template <class T>
int TArray<T>::AddRange(const T* elements, int count) {
    if (count <= 0) return 0;
    MarkChanged();
    const std::size_t offset = static_cast<std::size_t>(m_nLastIndex + 1) * kStride;
    const std::size_t size = static_cast<std::size_t>(count) * kStride;
    // Where Add would neither grow the buffer nor leave memory, the block goes in at once.
    if (m_bOk && m_bInMemory && !m_pShare && offset + size < m_nCapacityBytes) {
        std::memcpy(BytesToWrite(offset, size), elements, size);
        m_nLastIndex += count;
        m_nLiveCount += count;
        m_nStoredCount += count;
        return count;
    }
    int added = 0;
    while (added < count && Add(elements[added])) ++added;
    return added;
}

template <class T>
int TArray<T>::SpareInPlace() const {
    if (!m_bOk || !m_bInMemory || m_pShare) return 0;
    // As in Add: the buffer's last bytes are never filled without growing it first.
    const std::size_t used = static_cast<std::size_t>(m_nLastIndex + 1) * kStride;
    if (used >= m_nCapacityBytes) return 0;
    return static_cast<int>(
        std::min<std::size_t>((m_nCapacityBytes - used - 1) / kStride, INT32_MAX));
}

template <class T>
T* TArray<T>::AppendInPlace(int count) {
    if (count <= 0 || count > SpareInPlace()) return nullptr;
    MarkChanged();
    const std::size_t offset = static_cast<std::size_t>(m_nLastIndex + 1) * kStride;
    unsigned char* at = BytesToWrite(offset, static_cast<std::size_t>(count) * kStride);
    m_nLastIndex += count;
    m_nLiveCount += count;
    m_nStoredCount += count;
    return reinterpret_cast<T*>(at);
}

template <class T>
T* TArray<T>::ChangeInPlace(int first, int count) {
    MarkChanged();
    if (first < 0 || count <= 0 || int64_t{first} + count - 1 > m_nLastIndex || !OwnBuffer() ||
        !m_bInMemory)
        return nullptr;
    const std::size_t offset = static_cast<std::size_t>(first) * kStride;
    if (offset + static_cast<std::size_t>(count) * kStride > m_nFilledBytes) return nullptr;
    return reinterpret_cast<T*>(m_pItems + offset);
}

template <class T>
int TArray<T>::InsertAt(int i, const T& element) {
    MarkChanged();
    if (i < 0 || i > m_nLastIndex || !m_bOk || !OwnBuffer()) return 0;
    if (m_bInMemory) {
        const std::size_t needed = static_cast<std::size_t>(m_nStoredCount + 1) * kStride;
        // Room for another 100 elements; when the heap refuses, into the file as Add does.
        if (needed > m_nCapacityBytes &&
            !ResizeBuffer(m_nCapacityBytes + kInitialElements * kStride) &&
            !MoveToFile(m_nStoredCount))
            return 0;
    }
    const int moved = m_nStoredCount - i;
    if (m_bInMemory) {
        unsigned char* at = BytesToWrite(static_cast<std::size_t>(i) * kStride,
                                         static_cast<std::size_t>(moved + 1) * kStride);
        std::memmove(at + kStride, at, static_cast<std::size_t>(moved) * kStride);
        std::memcpy(at, &element, kStride);
    } else {
        // From the end backwards, a block at a time, so nothing is overwritten unread.
        constexpr int kBlock = static_cast<int>((1u << 20) / kStride) + 1;
        std::vector<unsigned char> block;
        for (int end = m_nStoredCount; end > i;) {
            const int first = std::max(i, end - kBlock);
            const std::size_t size = static_cast<std::size_t>(end - first) * kStride;
            block.resize(size);
            if (!m_file.Read(static_cast<std::size_t>(first) * kStride, block.data(), size) ||
                !m_file.Write(static_cast<std::size_t>(first + 1) * kStride, block.data(), size))
                return 0;
            end = first;
        }
        if (!WriteToFile(i, element)) return 0;
    }
    ++m_nLastIndex;
    ++m_nLiveCount;
    ++m_nStoredCount;
    return 1;
}

template <class T>
T TArray<T>::GetAt(int i) const {
    assert(i >= 0 && i <= m_nLastIndex);
    m_nCursor = i;
    T element{};
    if (m_bInMemory) {
        // Callers keep to the stored range; outside the buffer there is nothing to read.
        if (FitsInBuffer(i)) ReadBytes(static_cast<std::size_t>(i) * kStride, &element, kStride);
    } else if (i >= 0 && !m_file.Read(static_cast<std::size_t>(i) * kStride, &element, kStride)) {
        element = T{};
    }
    return element;
}

template <class T>
void TArray<T>::CopyRange(int first, int count, T* out) const {
    if (count <= 0) return;
    if (ReadRange(first, count, out)) return;
    for (int k = 0; k < count; ++k) out[k] = GetAt(first + k);
}

template <class T>
template <class Visit>
void TArray<T>::ForEachInRange(int first, int last, Visit&& visit) const {
    ForEachBlock(first, last, [&visit](int at, const T* items, int count) {
        for (int k = 0; k < count; ++k) visit(at + k, items[k]);
    });
}

template <class T>
template <class Visit>
void TArray<T>::ForEachBlock(int first, int last, Visit&& visit) const {
    first = std::max(first, 0);
    last = std::min(last, m_nLastIndex);
    if (first > last) return;
    if (const T* items = RangeInPlace(first, last - first + 1)) {
        visit(first, items, last - first + 1);
        return;
    }
    constexpr int kBlock = 1024;
    std::vector<T> block(static_cast<std::size_t>(std::min(kBlock, last - first + 1)));
    for (int i = first; i <= last;) {
        const int n = std::min(kBlock, last - i + 1);
        CopyRange(i, n, block.data());
        visit(i, static_cast<const T*>(block.data()), n);
        i += n;
    }
}

template <class T>
const T* TArray<T>::RangeInPlace(int first, int count) const {
    if (!m_bInMemory || first < 0 || count <= 0) return nullptr;
    const std::size_t offset = static_cast<std::size_t>(first) * kStride;
    if (offset + static_cast<std::size_t>(count) * kStride > m_nFilledBytes) return nullptr;
    // Packed records have no alignment of their own: any byte of the buffer can start one.
    return reinterpret_cast<const T*>(m_pItems + offset);
}

template <class T>
void TArray<T>::SetAt(int i, const T& element) {
    assert(i >= 0 && i <= m_nLastIndex);
    MarkChanged();
    if (!OwnBuffer()) return;
    if (m_bInMemory) {
        if (FitsInBuffer(i))
            std::memcpy(BytesToWrite(static_cast<std::size_t>(i) * kStride, kStride), &element,
                        kStride);
    } else if (i >= 0) {
        WriteToFile(i, element);
    }
}

template <class T>
bool TArray<T>::ReadRange(int first, int count, T* out) const {
    const std::size_t offset = static_cast<std::size_t>(first) * kStride;
    const std::size_t size = static_cast<std::size_t>(count) * kStride;
    if (!m_bInMemory) return m_file.Read(offset, out, size);
    if (offset + size > m_nCapacityBytes) return false;
    ReadBytes(offset, out, size);
    return true;
}

template <class T>
bool TArray<T>::WriteRange(int first, int count, const T* in) {
    MarkChanged();
    if (!OwnBuffer()) return false;
    const std::size_t offset = static_cast<std::size_t>(first) * kStride;
    const std::size_t size = static_cast<std::size_t>(count) * kStride;
    if (!m_bInMemory) return m_file.Write(offset, in, size);
    if (offset + size > m_nCapacityBytes) return false;
    std::memcpy(BytesToWrite(offset, size), in, size);
    return true;
}

template <class T>
int TArray<T>::SetCapacity(int n) {
    if (!m_bInMemory || !m_pItems) return 0;
    // Never below what is stored (that would drop records) and never zero bytes (a zero
    // reallocation frees the block, which would then be freed again).
    const int elements = std::max({n, m_nStoredCount, 1});
    return ResizeBuffer(static_cast<std::size_t>(elements) * kStride) ? 1 : 0;
}

template <class T>
int TArray<T>::CopyTo(TArray<T>& destination) const {
    if (&destination == this) return 1;
    TArray<T>& dest = destination;
    dest.MarkChanged();
    // Twins that still share one buffer hold the same elements already.
    if (m_pShare && dest.m_pShare == m_pShare) return ShareTo(destination);
    if (!dest.OwnBuffer()) return 0;
    const std::size_t bytes = static_cast<std::size_t>(m_nStoredCount) * kStride;
    if (dest.m_bInMemory && dest.m_nStoredCount != m_nStoredCount) {
        // What the destination held is about to be replaced: none of it goes to the file.
        if (!dest.ResizeBuffer(std::max(bytes, kStride)) && !dest.MoveToFile(0)) return 0;
    }
    dest.m_nLastIndex = m_nLastIndex;
    dest.m_nLiveCount = m_nLiveCount;
    dest.m_nStoredCount = m_nStoredCount;
    if (m_nStoredCount <= 0) return 1;

    if (m_bInMemory && dest.m_bInMemory) {
        std::memcpy(dest.BytesToWrite(0, bytes), m_pItems, bytes);
    } else if (m_bInMemory) {
        if (!dest.m_file.Write(0, m_pItems, bytes)) {
            dest.m_bOk = 0;
            return 0;
        }
    } else {
        // From the file in blocks, so a big survey's undo copy is not one read per record.
        constexpr int kBlock = static_cast<int>((1u << 20) / kStride) + 1;
        std::vector<unsigned char> block;
        for (int first = 0; first < m_nStoredCount; first += kBlock) {
            const int count = std::min(kBlock, m_nStoredCount - first);
            const std::size_t offset = static_cast<std::size_t>(first) * kStride;
            const std::size_t size = static_cast<std::size_t>(count) * kStride;
            block.resize(size);
            if (!m_file.Read(offset, block.data(), size)) {
                // A damaged stretch: element by element, so unreadable records come out as
                // default records, as GetAt gives them.
                for (int i = 0; i < count; ++i) {
                    const T element = GetAt(first + i);
                    std::memcpy(block.data() + static_cast<std::size_t>(i) * kStride, &element,
                                kStride);
                }
            }
            if (dest.m_bInMemory) {
                std::memcpy(dest.BytesToWrite(offset, size), block.data(), size);
            } else if (!dest.m_file.Write(offset, block.data(), size)) {
                dest.m_bOk = 0;
                return 0;
            }
        }
    }
    m_nCursor = m_nLastIndex;
    return 1;
}

template <class T>
int TArray<T>::ShareTo(TArray<T>& destination) const {
    if (&destination == this) return 1;
    TArray<T>& dest = destination;
    dest.MarkChanged();
    // A container that has gone to its file has a twin there too: copied into memory, the
    // twin would take what little memory is left.
    if (!m_bInMemory && dest.m_bInMemory && !dest.MoveToFile(0)) return 0;
    if (!m_bInMemory || !dest.m_bInMemory || !m_pItems) return CopyTo(destination);
    if (dest.m_pShare && dest.m_pShare == m_pShare) {
        dest.m_nLastIndex = m_nLastIndex;
        dest.m_nLiveCount = m_nLiveCount;
        dest.m_nStoredCount = m_nStoredCount;
        m_nCursor = m_nLastIndex;
        return 1;
    }
    if (!m_pShare) {
        m_pShare = new (std::nothrow) Share{{1}};
        if (!m_pShare) return CopyTo(destination);
    }
    dest.ReleaseBuffer();
    m_pShare->holders.fetch_add(1, std::memory_order_acq_rel);
    dest.m_pShare = m_pShare;
    dest.m_pItems = m_pItems;
    dest.m_nCapacityBytes = m_nCapacityBytes;
    dest.m_nFilledBytes = m_nFilledBytes;
    dest.m_nLastIndex = m_nLastIndex;
    dest.m_nLiveCount = m_nLiveCount;
    dest.m_nStoredCount = m_nStoredCount;
    m_nCursor = m_nLastIndex;
    return 1;
}

}  // namespace tarvex
