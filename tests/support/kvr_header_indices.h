// The links a KVR line header holds, read back from a database's bytes, so tests can say
// which records a header points at and print them when a check fails.
#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include "model/records/kvr_records.h"

namespace tarvex::test {

struct HeaderIndices {
    int32_t lag, last, next, header, prev;
    bool operator==(const HeaderIndices&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const HeaderIndices& i) {
    return os << "{" << i.lag << "," << i.last << "," << i.next << "," << i.header << "," << i.prev
              << "}";
}

// Record k (1-based) of a database's bytes.
inline kvr::RecordBytes RecordAt(const std::string& bytes, int k) {
    kvr::RecordBytes r;
    std::memcpy(r.data(), bytes.data() + 64 * (k - 1), 64);
    return r;
}

inline HeaderIndices IndicesOf(const kvr::RecordBytes& b) {
    const kvr::LineHeader h = kvr::DecodeLineHeader(b);
    return {h.lagIndex, h.lastDataIndex, h.nextHeaderIndex, h.headerIndex, h.prevHeaderIndex};
}

inline HeaderIndices HeaderAt(const std::string& bytes, int k) {
    return IndicesOf(RecordAt(bytes, k));
}

}  // namespace tarvex::test
