// A KVR database's readings held compactly read, edit, undo and save exactly as readings
// held whole (a TReading each) do.
#include <bit>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "export/channels/channel_export.h"
#include "export/column_export/column_export.h"
#include "export/column_export/column_header.h"
#include "export/column_export/column_rows.h"
#include "kvr/export_kvr_model.h"
#include "kvr/kvr_import.h"
#include "model/containers/array_memory.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/filter_document.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "platform/progress.h"
#include "processing/filters/filter_commands.h"
#include "support/importer_fixture.h"
#include "support/kvr_file_builder.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

using kvr::DataRecord;

// Every reading of a and b: its fields (the pool each document's own), values and flags.
void ExpectSameReadings(const SurveyDoc& a, const SurveyDoc& b) {
    const TReadingArray& x = *a.m_pReadingArray;
    const TReadingArray& y = *b.m_pReadingArray;
    ASSERT_EQ(x.GetLastIndex(), y.GetLastIndex());
    ASSERT_EQ(x.GetLiveCount(), y.GetLiveCount());
    for (int r = 0; r <= x.GetLastIndex(); ++r) {
        TReading p = x.GetAt(r), q = y.GetAt(r);
        EXPECT_EQ(p.GetPool(), a.m_pSensorArray.get()) << "reading " << r;
        EXPECT_EQ(q.GetPool(), b.m_pSensorArray.get()) << "reading " << r;
        p.m_pPool = q.m_pPool = nullptr;
        EXPECT_EQ(0, std::memcmp(&p, &q, sizeof p)) << "reading " << r;
        for (int c = 0; c <= kvr::kDataFieldCount; ++c) {
            EXPECT_EQ(std::bit_cast<uint64_t>(x.GetValue(r, c)),
                      std::bit_cast<uint64_t>(y.GetValue(r, c)))
                << r << "," << c;
            EXPECT_EQ(x.GetValueFlag(r, c), y.GetValueFlag(r, c)) << r << "," << c;
        }
    }
}

class KvrCompactReadings : public ::testing::Test, protected KvrImporterFixture {
protected:
    // Two lines, a drop-out for the filters to mend, times that cross midnight.
    std::unique_ptr<SurveyDoc> OpenSample() {
        std::vector<DataRecord> lines[2];
        for (int k = 0; k < 12; ++k) {
            const float fiducial = 1.0f + static_cast<float>(k);
            DataRecord r = KvrFileBuilder::Record(fiducial, 500000 + 10 * fiducial, 4500000,
                                                  k < 6 ? 235955.0f + fiducial : fiducial);
            r[kvr::kSlaveMag] = k == 4 ? 0.0f : 51000.25f + fiducial;
            lines[k < 7 ? 0 : 1].push_back(r);
        }
        KvrFileBuilder builder;
        builder.Line(3, lines[0], 1.25f).Line(8, lines[1], -0.5f);
        return LoadKvr(tmp.Write("in.kvr", builder.Bytes()));
    }

    // The same database with its readings held whole: a user flag turns them so, and taking
    // it off again leaves the readings as they were.
    std::unique_ptr<SurveyDoc> OpenSampleHeldWhole() {
        auto doc = OpenSample();
        if (!doc) return doc;
        doc->m_pReadingArray->SetUserFlag(0, 0);
        doc->m_pReadingArray->SetUserFlag(0, -1);
        return doc;
    }

    // The document saved as a database: the file's bytes.
    std::string Save(SurveyDoc& doc, const char* name) {
        ExportKvrModel model(doc);
        EXPECT_TRUE(model.Build()) << messages.last();
        const auto out = tmp / name;
        EXPECT_TRUE(
            model.ExportNow(out.string(), true, std::vector<bool>(model.lines().size(), true)));
        SilentProgress progress;
        EXPECT_EQ(1, ExportChannelFiles(doc, kFormatKvr, 0, out.string(), progress))
            << messages.last();
        return TempDir::Read(out);
    }
};

TEST_F(KvrCompactReadings, OpenEditUndoAndSaveGiveWhatWholeReadingsGive) {
    auto compact = OpenSample();
    auto whole = OpenSampleHeldWhole();
    ASSERT_NE(compact, nullptr) << messages.last();
    ASSERT_NE(whole, nullptr) << messages.last();
    ASSERT_TRUE(compact->m_pReadingArray->IsCompact());
    ASSERT_FALSE(whole->m_pReadingArray->IsCompact());
    // Their values sit in a pool that holds the line number once per line.
    EXPECT_TRUE(compact->m_pSensorArray->HoldsRuns());
    ExpectSameReadings(*compact, *whole);

    // A filter, as the Filter menu runs it, and edits keep the compact form.
    for (SurveyDoc* doc : {compact.get(), whole.get()}) {
        messages.Answer(MsgAnswer::Yes);
        OnInterpolateDropOuts(*doc);
        ASSERT_EQ(1, doc->SaveUndo("Edit Readings", kUndoReadings));
        TReadingArray& readings = *doc->m_pReadingArray;
        readings.Delete(2);
        readings.Delete(2);
        readings.FlagValue(3, kvr::kSlaveMag);
        readings.SetValue(5, kvr::kSlvMagAdj, 1.0 / 3.0);
        readings.SetTime(6, readings.GetTime(6) + 0.5);
    }
    EXPECT_TRUE(compact->m_pReadingArray->IsCompact());
    ExpectSameReadings(*compact, *whole);
    EXPECT_EQ(Save(*whole, "whole.kvr"), Save(*compact, "compact.kvr"));

    // A user flag is kept whole.
    for (SurveyDoc* doc : {compact.get(), whole.get()}) doc->m_pReadingArray->SetUserFlag(7, 1);
    EXPECT_FALSE(compact->m_pReadingArray->IsCompact());
    EXPECT_EQ(std::vector<int>{7}, compact->m_pReadingArray->UserFlaggedIndexes());
    ExpectSameReadings(*compact, *whole);

    // Undo takes both back to the readings before the edits, the compact form with them.
    EXPECT_EQ(1, compact->Undo());
    EXPECT_EQ(1, whole->Undo());
    EXPECT_TRUE(compact->m_pReadingArray->IsCompact());
    EXPECT_FALSE(compact->m_pReadingArray->IsDeleted(2));
    ExpectSameReadings(*compact, *whole);
    EXPECT_EQ(Save(*whole, "whole.kvr"), Save(*compact, "compact.kvr"));
}

// A column export of compact readings is made in blocks on the worker threads, as one of
// readings held whole is, and writes the same file byte for byte.
TEST_F(KvrCompactReadings, ColumnExportGoesInBlocksAndWritesWhatWholeReadingsWrite) {
    auto compact = OpenSample();
    auto whole = OpenSampleHeldWhole();
    ASSERT_NE(compact, nullptr) << messages.last();
    ASSERT_NE(whole, nullptr) << messages.last();
    std::string files[2];
    for (int k = 0; k < 2; ++k) {
        SurveyDoc& doc = k == 0 ? *compact : *whole;
        doc.m_pReadingArray->Delete(3);
        TExportSettings& e = doc.m_pGrid->m_export;
        e.m_nColumnMask = static_cast<int32_t>(kColumnX | kColumnY | kColumnReading1 | kColumnTime |
                                               kColumnLine | kColumnMark);
        e.m_nAllowedMask = static_cast<int32_t>(0xFFFFFFFFu);
        ASSERT_TRUE(ColumnRowsGoInBlocks(doc));
        const auto out = tmp / (k == 0 ? "compact.dat" : "whole.dat");
        SilentProgress progress;
        ASSERT_EQ(1, ExportSurfer(doc, out.string(), progress)) << messages.last();
        files[k] = TempDir::Read(out);
    }
    EXPECT_TRUE(compact->m_pReadingArray->IsCompact());
    EXPECT_GT(files[0].size(), 200u);
    EXPECT_EQ(files[1], files[0]);
}

// The allocation of the open that fails (counted from the start of its read), or none (-1).
int g_failedAllocation = -1;

// Memory refused in turn to each allocation of the open: a database that opens anyway, its
// readings compact in their temporary file or in a container the open could not size, reads
// as the one opened in memory.
TEST_F(KvrCompactReadings, ReadingsOpenedShortOfMemoryReadAsInMemory) {
    auto inMemory = OpenSample();
    ASSERT_NE(inMemory, nullptr) << messages.last();
    const std::size_t sized = inMemory->m_pReadingArray->GetCapacityBytes();
    bool inFile = false, unsized = false;
    SetKvrLoadProgress([]() -> std::unique_ptr<IProgress> {
        FailArrayAllocationsAfter(g_failedAllocation, 1);
        return nullptr;
    });
    for (g_failedAllocation = 0; g_failedAllocation < 12; ++g_failedAllocation) {
        SCOPED_TRACE(g_failedAllocation);
        auto doc = OpenSample();
        FailNextArrayAllocations(0);
        if (!doc) continue;
        const TReadingArray& readings = *doc->m_pReadingArray;
        if (readings.IsCompact() && !readings.IsInMemory()) inFile = true;
        if (readings.IsCompact() && readings.IsInMemory() && readings.GetCapacityBytes() != sized)
            unsized = true;
        ExpectSameReadings(*inMemory, *doc);
    }
    SetKvrLoadProgress(nullptr);
    EXPECT_TRUE(inFile);
    EXPECT_TRUE(unsized);
}

}  // namespace
}  // namespace tarvex::test
