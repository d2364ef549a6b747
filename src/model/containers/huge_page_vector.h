// A growable array of plain records for big working buffers (the map's per-pass primitives
// and the points kept between redraws, the triangulation's points and triangles). Past a few
// megabytes it lives on huge pages that grow in place, so a pass over a big survey takes a
// handful of page faults where a std::vector took one per 4 KiB twice over (once for the new
// block, once for the copy of the old): in a virtual machine those faults were most of the
// cost of building a first picture. It also grows by a size the caller leaves unfilled, for
// buffers that workers fill in shares.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "model/containers/array_memory.h"

namespace tarvex {

template <class T>
class HugePageVector {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "elements are moved as bytes");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    HugePageVector() = default;
    HugePageVector(const HugePageVector& o) { CopyFrom(o); }
    HugePageVector(HugePageVector&& o) noexcept { Steal(o); }
    HugePageVector& operator=(const HugePageVector& o) {
        if (this != &o) {
            clear();
            CopyFrom(o);
        }
        return *this;
    }
    HugePageVector& operator=(HugePageVector&& o) noexcept {
        if (this != &o) {
            Release();
            Steal(o);
        }
        return *this;
    }
    ~HugePageVector() { Release(); }

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    T* data() { return items_; }
    const T* data() const { return items_; }
    T* begin() { return items_; }
    T* end() { return items_ + size_; }
    const T* begin() const { return items_; }
    const T* end() const { return items_ + size_; }
    T& operator[](std::size_t i) { return items_[i]; }
    const T& operator[](std::size_t i) const { return items_[i]; }
    T& back() { return items_[size_ - 1]; }
    const T& back() const { return items_[size_ - 1]; }

    void push_back(const T& v) {
        if (size_ == capacity_) Grow(size_ + 1);
        std::memcpy(static_cast<void*>(items_ + size_), &v, sizeof(T));
        ++size_;
    }
    void append(const T* from, std::size_t n) {
        if (n == 0) return;
        reserve(size_ + n);
        std::memcpy(static_cast<void*>(items_ + size_), from, n * sizeof(T));
        size_ += n;
    }
    T* erase(T* at) {
        std::memmove(static_cast<void*>(at), at + 1,
                     static_cast<std::size_t>(end() - at - 1) * sizeof(T));
        --size_;
        return at;
    }
    // Empties the array and keeps its memory for the next pass.
    void clear() { size_ = 0; }
    void reserve(std::size_t n) {
        if (n > capacity_) Reallocate(Roomy(n));
    }
    // Grows by doubling on the heap up to the size of a mapping of its own: for the many
    // small buffers of one pass, which the heap hands back warm to the next.
    void GrowStepByStep() { mapEarly_ = false; }
    // n elements, those past the old size left as the memory holds them: the caller writes
    // every one of them before reading it.
    void resize_for_overwrite(std::size_t n) {
        reserve(n);
        size_ = n;
    }
    void assign(std::size_t n, const T& v) {
        resize_for_overwrite(n);
        std::fill(begin(), end(), v);
    }
    // Gives the memory back.
    void Release() {
        ArrayFree(items_, capacity_ * sizeof(T));
        items_ = nullptr;
        size_ = capacity_ = 0;
    }

    friend bool operator==(const HugePageVector& a, const HugePageVector& b) {
        return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator==(const HugePageVector& a, const std::vector<T>& b) {
        return a.size_ == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    // Doubling as a vector does, but a buffer that outgrows the heap's comfortable sizes goes
    // straight to a mapping of its own, which later growth extends without copying.
    void Grow(std::size_t atLeast) {
        Reallocate(Roomy(std::max({atLeast, capacity_ * 2, std::size_t{16}})));
    }
    std::size_t Roomy(std::size_t n) const {
        constexpr std::size_t kMappedBytes = std::size_t{4} << 20;
        constexpr std::size_t kHeapUpTo = std::size_t{256} << 10;
        if (mapEarly_ && n * sizeof(T) > kHeapUpTo)
            n = std::max(n, (kMappedBytes + sizeof(T) - 1) / sizeof(T));
        return n;
    }
    void Reallocate(std::size_t n) {
        void* grown = ArrayResize(items_, capacity_ * sizeof(T), n * sizeof(T), size_ * sizeof(T));
        if (!grown) throw std::bad_alloc();
        items_ = static_cast<T*>(grown);
        capacity_ = n;
    }
    void CopyFrom(const HugePageVector& o) {
        if (o.size_ == 0) return;
        reserve(o.size_);
        std::memcpy(static_cast<void*>(items_), o.items_, o.size_ * sizeof(T));
        size_ = o.size_;
    }
    void Steal(HugePageVector& o) {
        items_ = o.items_;
        size_ = o.size_;
        capacity_ = o.capacity_;
        o.items_ = nullptr;
        o.size_ = o.capacity_ = 0;
    }

    T* items_ = nullptr;
    std::size_t size_ = 0, capacity_ = 0;
    bool mapEarly_ = true;
};

}  // namespace tarvex
