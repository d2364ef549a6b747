/*
 * Lays out a database as a run of equal-sized records: for each line a header, a LAG record and
 * its data records. Line and OldFormat only collect what is wanted; Bytes numbers the records and
 * links the headers in one pass, without changing the builder. The free functions make a regular
 * survey, find a record in it and rewrite that record in place.
 */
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
    // Numbering starts at 1 with the first line header; the old format's file header is not
    // counted. Two lines of three records give header 1, LAG 2, data 3 to 5, then header 6, LAG 7,
    // data 8 to 10. The first header's prev and the last header's next point at themselves.
    int32_t index = 1;
    int32_t prev = 1;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const LineSpec& spec = m_lines[i];
        LineHeader h;
        char text[16];
        // Right-aligned in eight characters, so 12 is six blanks and "12"; the copy leaves out the
        // terminator.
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

float HhmmssAfterTen(int seconds) {
    const int t = 36000 + seconds;
    // 3661 seconds give t = 39661, hence 110000 + 100 + 1 = 110101, which is 11:01:01.
    return static_cast<float>(t / 3600 * 10000 + t % 3600 / 60 * 100 + t % 60);
}

std::string SurveyDatabase(int lines, int perLine) {
    KvrFileBuilder b;
    int fiducial = 1;
    for (int line = 1; line <= lines; ++line) {
        std::vector<DataRecord> records;
        for (int k = 0; k < perLine; ++k, ++fiducial) {
            DataRecord r =
                KvrFileBuilder::Record(static_cast<float>(fiducial), 500000.0f + fiducial,
                                       4500000.0f + line, HhmmssAfterTen(fiducial - 1));
            r[kMasterMag] = 51000.25f + static_cast<float>(fiducial);
            records.push_back(r);
        }
        b.Line(line, records);
    }
    return b.Bytes();
}

std::size_t SurveyDataRecordOffset(int n, int perLine) {
    const int line = (n - 1) / perLine;
    // With n = 5 and perLine = 3, line is 1: four data records and two header and LAG pairs come
    // first, 8 records in all.
    return static_cast<std::size_t>(n - 1 + 2 * (line + 1)) * kRecordSize;
}

// `offset` must be the start of a whole record inside `bytes`, whose length stays the same.
void DamageDataRecord(std::string& bytes, std::size_t offset,
                      const std::function<void(DataRecord&)>& damage) {
    RecordBytes record;
    std::memcpy(record.data(), bytes.data() + offset, record.size());
    DataRecord fields = DecodeDataRecord(record);
    damage(fields);
    record = EncodeDataRecord(fields);
    std::memcpy(bytes.data() + offset, record.data(), record.size());
}

}  // namespace tarvex::test
