// Builds KVR database bytes for tests: lines of data records with consistent header chains,
// in the new or the old format, optionally with an empty line (no data records).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "model/records/kvr_records.h"

namespace tarvex::test {

class KvrFileBuilder {
public:
    // A data record with every field "no value".
    static kvr::DataRecord EmptyRecord();
    // Fiducial, X, Y and Time set; the rest "no value".
    static kvr::DataRecord Record(float fiducial, float x, float y, float hhmmss);

    KvrFileBuilder& Line(int number, std::vector<kvr::DataRecord> records, float lag = 0.0f);
    KvrFileBuilder& OldFormat(bool old = true);

    // The file bytes. The old format gets its leading file header and its last line's
    // LastDataIndex one below the new format's, as old files hold it.
    std::string Bytes() const;

private:
    struct LineSpec {
        int number;
        std::vector<kvr::DataRecord> records;
        float lag;
    };
    std::vector<LineSpec> m_lines;
    bool m_old = false;
};

// The clock field (HHMMSS) of a record taken `seconds` after 10:00:00 (under 14 hours).
float HhmmssAfterTen(int seconds);

// A sound survey database: lines 1 to `lines` of `perLine` records each, fiducials 1 on, a
// second apart from 10:00:00, each with its Master_Mag value.
std::string SurveyDatabase(int lines, int perLine);
// The offset of data record n (counted from 1 over the whole file) in SurveyDatabase's bytes:
// each line's header and LAG record come before its records.
std::size_t SurveyDataRecordOffset(int n, int perLine);
// Changes the fields of the data record at the offset, as a damaged clock or value would.
void DamageDataRecord(std::string& bytes, std::size_t offset,
                      const std::function<void(kvr::DataRecord&)>& damage);

}  // namespace tarvex::test
