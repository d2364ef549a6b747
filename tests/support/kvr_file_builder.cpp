#include "kvr_file_builder.h"

#include <cstdio>
#include <cstring>

namespace tarvex::test {

using namespace tarvex::kvr;

DataRecord KvrFileBuilder::EmptyRecord() {
    DataRecord r;
    r.fill(kNoValue);
    return r;
}

DataRecord KvrFileBuilder::Record(float fiducial, float x, float y, float hhmmss) {
    DataRecord r = EmptyRecord();
    r[kFiducial] = fiducial;
    r[kXLocation] = x;
    r[kYLocation] = y;
    r[kTime] = hhmmss;
    return r;
}

KvrFileBuilder& KvrFileBuilder::Line(int number, std::vector<DataRecord> records, float lag) {
    m_lines.push_back({number, std::move(records), lag});
    return *this;
}

KvrFileBuilder& KvrFileBuilder::OldFormat(bool old) {
    m_old = old;
    return *this;
}

std::string KvrFileBuilder::Bytes() const {
    std::string out;
    auto put = [&](const RecordBytes& b) {
        out.append(reinterpret_cast<const char*>(b.data()), b.size());
    };
    if (m_old) {
        RecordBytes fileHeader{};
        fileHeader[0] = kOldFormatMark0;
        fileHeader[1] = kOldFormatMark1;
        put(fileHeader);
    }
    int32_t index = 1;
    int32_t prev = 1;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const LineSpec& spec = m_lines[i];
        LineHeader h;
        char text[16];
        std::snprintf(text, sizeof text, "%8d", spec.number);
        std::memcpy(h.lineText.data(), text, 8);
        h.headerIndex = index;
        h.lagIndex = index + 1;
        h.lastDataIndex = index + 1 + static_cast<int32_t>(spec.records.size());
        const bool last = i + 1 == m_lines.size();
        h.nextHeaderIndex = last ? index : h.lastDataIndex + 1;
        h.prevHeaderIndex = prev;
        if (last && m_old) --h.lastDataIndex;
        put(EncodeLineHeader(h, Filler::Blanks));
        char lag[32];
        std::snprintf(lag, sizeof lag, " %.2f", spec.lag);
        put(EncodeLagRecord(lag, Filler::Blanks));
        for (const DataRecord& r : spec.records) put(EncodeDataRecord(r));
        prev = index;
        index += 2 + static_cast<int32_t>(spec.records.size());
    }
    return out;
}

}  // namespace tarvex::test
