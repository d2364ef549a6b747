// A KVR database's values held compactly read, edit, undo and save exactly as values held
// whole (a double and a flag each) do.
#include <bit>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "model/containers/array_memory.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/survey_doc.h"
#include "processing/filters/filter_commands.h"
#include "support/importer_fixture.h"
#include "support/kvr_file_builder.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

using kvr::DataRecord;

uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

// Every value and flag of a and b, bit for bit.
void ExpectSameValues(const SurveyDoc& a, const SurveyDoc& b) {
    const TReadingArray& x = *a.m_pReadingArray;
    const TReadingArray& y = *b.m_pReadingArray;
    ASSERT_EQ(x.GetLastIndex(), y.GetLastIndex());
    for (int r = 0; r <= x.GetLastIndex(); ++r)
        for (int c = 0; c <= kvr::kDataFieldCount; ++c) {
            EXPECT_EQ(Bits(x.GetValue(r, c)), Bits(y.GetValue(r, c))) << r << "," << c;
            EXPECT_EQ(x.GetValueFlag(r, c), y.GetValueFlag(r, c)) << r << "," << c;
        }
}

class KvrCompactValues : public ::testing::Test, protected KvrImporterFixture {
protected:
    // Field values of every kind a float32 takes: signed zeros, subnormals, the largest, no
    // value, and drop-outs (zeros) amid values for the filters to mend.
    std::unique_ptr<SurveyDoc> OpenSample() {
        const float values[] = {
            51000.25f,     0.0f, 51000.75f, -0.0f, 1e-40f,       std::numeric_limits<float>::max(),
            kvr::kNoValue, 0.1f, 51003.1f,  0.0f,  -123456.789f, 51001.3f};
        std::vector<DataRecord> records;
        float fiducial = 1;
        for (float v : values) {
            DataRecord r = KvrFileBuilder::Record(fiducial, 500000 + 10 * fiducial, 4500000,
                                                  100000 + fiducial);
            r[kvr::kSlaveMag] = v;
            r[kvr::kSlvMagAdj] = 51000.0f + fiducial / 3.0f;
            records.push_back(r);
            ++fiducial;
        }
        // A line number no float32 holds.
        return LoadKvr(tmp.Write("in.kvr", KvrFileBuilder().Line(16777217, records).Bytes()));
    }

    // The same database with its values held whole: one write no compact value holds turns
    // them so, and a second puts the value back.
    std::unique_ptr<SurveyDoc> OpenSampleHeldWhole() {
        auto doc = OpenSample();
        if (!doc) return doc;
        TReadingArray& readings = *doc->m_pReadingArray;
        const double value = readings.GetValue(0, 0);
        readings.SetValue(0, 0, 0.1);
        readings.SetValue(0, 0, value);
        return doc;
    }
};

TEST_F(KvrCompactValues, OpenEditUndoAndSaveGiveWhatWholeValuesGive) {
    auto compact = OpenSample();
    auto whole = OpenSampleHeldWhole();
    ASSERT_NE(compact, nullptr) << messages.last();
    ASSERT_NE(whole, nullptr) << messages.last();
    ASSERT_TRUE(compact->m_pSensorArray->IsCompact());
    ASSERT_FALSE(whole->m_pSensorArray->IsCompact());
    // The line number is held once for its line.
    EXPECT_TRUE(compact->m_pSensorArray->HoldsRuns());
    // The readings over them are held compact too, each finding its values by its index.
    EXPECT_TRUE(compact->m_pReadingArray->IsCompact());
    ExpectSameValues(*compact, *whole);
    EXPECT_EQ(16777217.0, compact->m_pReadingArray->GetValue(0, kvr::kDataFieldCount));
    EXPECT_EQ(Bits(static_cast<double>(-0.0f) * 1000.0),
              Bits(compact->m_pReadingArray->GetValue(8, kvr::kSlaveMag)));

    // The filters, as the Filter menu runs them, on both.
    for (SurveyDoc* doc : {compact.get(), whole.get()}) {
        messages.Answer(MsgAnswer::Yes);
        OnInterpolateDropOuts(*doc);
        OnFilterDespike(*doc);
    }
    ExpectSameValues(*compact, *whole);

    // Values an edit writes, those the compact form cannot hold among them, read back whole.
    const double written[] = {0.1,
                              1.0 / 3.0,
                              1e300,
                              -0.0,
                              std::numeric_limits<double>::denorm_min(),
                              2147483648.0,
                              -2147483648.0,
                              16777217.0,
                              51000250.0,
                              std::numeric_limits<double>::infinity()};
    TReadingArray& readings = *compact->m_pReadingArray;
    for (std::size_t k = 0; k < std::size(written); ++k) {
        const int r = static_cast<int>(k) % (readings.GetLastIndex() + 1);
        readings.SetValue(r, kvr::kSlvMagAdj, written[k]);
        whole->m_pReadingArray->SetValue(r, kvr::kSlvMagAdj, written[k]);
        EXPECT_EQ(Bits(written[k]), Bits(readings.GetValue(r, kvr::kSlvMagAdj))) << written[k];
    }
    ExpectSameValues(*compact, *whole);
    // A line number of one reading's own, and a flag on another's.
    for (SurveyDoc* doc : {compact.get(), whole.get()}) {
        doc->m_pReadingArray->SetValue(2, kvr::kDataFieldCount, 12.0);
        doc->m_pReadingArray->FlagValue(3, kvr::kDataFieldCount);
    }
    EXPECT_EQ(12.0, readings.GetValue(2, kvr::kDataFieldCount));
    EXPECT_EQ(16777217.0, readings.GetValue(1, kvr::kDataFieldCount));
    ExpectSameValues(*compact, *whole);

    // Undo takes both back to the values before the last filter.
    EXPECT_EQ(1, compact->Undo());
    EXPECT_EQ(1, whole->Undo());
    ExpectSameValues(*compact, *whole);

    // Saved as a database and opened again, both give the same values.
    std::unique_ptr<SurveyDoc> saved[2];
    for (int k = 0; k < 2; ++k) {
        SurveyDoc& doc = k == 0 ? *compact : *whole;
        saved[k] = SaveAndReopenKvr(doc, tmp / (k == 0 ? "compact.kvr" : "whole.kvr"));
        ASSERT_NE(saved[k], nullptr);
    }
    ExpectSameValues(*saved[0], *saved[1]);
}

// A database larger than memory: the containers the open makes find no memory, and the
// values go to their temporary file, still compact and still exact.
TEST_F(KvrCompactValues, ValuesInTheTemporaryFileReadAsInMemory) {
    auto inMemory = OpenSample();
    FailNextArrayAllocations(7);  // up to and with the values' compact form
    auto inFile = OpenSample();
    FailNextArrayAllocations(0);
    ASSERT_NE(inMemory, nullptr) << messages.last();
    ASSERT_NE(inFile, nullptr) << messages.last();
    ASSERT_TRUE(inFile->m_pSensorArray->IsCompact());
    ASSERT_FALSE(inFile->m_pSensorArray->IsInMemory());
    ExpectSameValues(*inMemory, *inFile);
}

}  // namespace
}  // namespace tarvex::test
