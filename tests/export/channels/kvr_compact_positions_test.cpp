// A KVR database's positions held compactly read, edit, undo and save exactly as positions
// held whole (a TPosition each) do.
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "export/channels/channel_export.h"
#include "export/column_export/column_export.h"
#include "export/column_export/column_header.h"
#include "export/column_export/column_rows.h"
#include "kvr/export_kvr_model.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "platform/progress.h"
#include "support/importer_fixture.h"
#include "support/kvr_file_builder.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

using kvr::DataRecord;

// Every position of a and b byte for byte, and the readings' times and values.
void ExpectSameSurvey(const SurveyDoc& a, const SurveyDoc& b) {
    const TPositionArray& x = *a.m_pPositionArray;
    const TPositionArray& y = *b.m_pPositionArray;
    ASSERT_EQ(x.GetLastIndex(), y.GetLastIndex());
    ASSERT_EQ(x.GetLiveCount(), y.GetLiveCount());
    for (int i = 0; i <= x.GetLastIndex(); ++i) {
        const TPosition p = x.GetAt(i), q = y.GetAt(i);
        EXPECT_EQ(0, std::memcmp(&p, &q, sizeof p)) << "position " << i;
    }
    const TReadingArray& r = *a.m_pReadingArray;
    const TReadingArray& s = *b.m_pReadingArray;
    ASSERT_EQ(r.GetLastIndex(), s.GetLastIndex());
    for (int i = 0; i <= r.GetLastIndex(); ++i) {
        EXPECT_EQ(r.GetTime(i), s.GetTime(i)) << "reading " << i;
        for (int c = 0; c <= kvr::kDataFieldCount; ++c)
            EXPECT_EQ(r.GetValue(i, c), s.GetValue(i, c)) << "reading " << i << "," << c;
    }
}

class KvrCompactPositions : public ::testing::Test, protected KvrImporterFixture {
protected:
    // Coordinates of every kind a float32 takes (signed zeros, a subnormal, the largest, no
    // value), a fiducial that is no whole number, two lines with their lags.
    std::unique_ptr<SurveyDoc> OpenSample(bool geographic) {
        const float xs[] = {
            500000.25f,    0.0f,       -0.0f,       1e-40f, std::numeric_limits<float>::max(),
            kvr::kNoValue, 12.345678f, -123456.789f};
        std::vector<DataRecord> lines[2];
        float fiducial = 1.5f;
        for (float x : xs) {
            const float y = geographic ? 45.123456f + fiducial : 4500000.5f + fiducial;
            DataRecord r = KvrFileBuilder::Record(fiducial, x, y, 100000 + fiducial);
            lines[fiducial < 5 ? 0 : 1].push_back(r);
            fiducial += 1.0f;
        }
        KvrFileBuilder builder;
        builder.Line(3, lines[0], 1.25f).Line(-7, lines[1], -0.5f);
        const auto path = tmp.Write(geographic ? "geo.kvr" : "utm.kvr", builder.Bytes());
        return LoadKvr(path);
    }

    // The same database with its positions held whole: one write no compact position holds
    // turns them so, and a second puts the coordinate back.
    std::unique_ptr<SurveyDoc> OpenSampleHeldWhole(bool geographic) {
        auto doc = OpenSample(geographic);
        if (!doc) return doc;
        TPositionArray& positions = *doc->m_pPositionArray;
        const double x = positions.GetX(0);
        positions.SetX(0, 0.1);
        positions.SetX(0, x);
        return doc;
    }
};

TEST_F(KvrCompactPositions, OpenEditUndoAndSaveGiveWhatWholePositionsGive) {
    for (bool geographic : {false, true}) {
        SCOPED_TRACE(geographic ? "geographic" : "projected");
        auto compact = OpenSample(geographic);
        auto whole = OpenSampleHeldWhole(geographic);
        ASSERT_NE(compact, nullptr) << messages.last();
        ASSERT_NE(whole, nullptr) << messages.last();
        ASSERT_TRUE(compact->m_pPositionArray->IsCompact());
        ASSERT_FALSE(whole->m_pPositionArray->IsCompact());
        ExpectSameSurvey(*compact, *whole);

        // Edits the compact form holds keep it; one it cannot hold is kept whole.
        for (SurveyDoc* doc : {compact.get(), whole.get()}) {
            ASSERT_EQ(1, doc->SaveUndo("Move Position To", 1));
            TPositionArray& positions = *doc->m_pPositionArray;
            positions.Delete(2);
            positions.Delete(2);
            positions.SetSelected(3, 1);
            positions.SetCoincident(4, 1);
            positions.SetLine(5, 99);
            positions.SetMark(6, -4);
            positions.SetTime(1, positions.GetTime(1) + 0.5);
        }
        EXPECT_TRUE(compact->m_pPositionArray->IsCompact());
        ExpectSameSurvey(*compact, *whole);
        for (SurveyDoc* doc : {compact.get(), whole.get()}) {
            doc->m_pPositionArray->SetX(7, 1.0 / 3.0);
            doc->m_pPositionArray->SetReadingCount(0, 5);
        }
        EXPECT_FALSE(compact->m_pPositionArray->IsCompact());
        EXPECT_EQ(1.0 / 3.0, compact->m_pPositionArray->GetX(7));
        ExpectSameSurvey(*compact, *whole);

        // Undo takes both back to the positions before the edits.
        EXPECT_EQ(1, compact->Undo());
        EXPECT_EQ(1, whole->Undo());
        ExpectSameSurvey(*compact, *whole);
        EXPECT_FALSE(compact->m_pPositionArray->IsDeleted(2));

        // Saved as a database and opened again, both give the same survey.
        std::unique_ptr<SurveyDoc> saved[2];
        for (int k = 0; k < 2; ++k) {
            SurveyDoc& doc = k == 0 ? *compact : *whole;
            doc.m_pPositionArray->SetMark(1, 77);
            saved[k] = SaveAndReopenKvr(doc, tmp / (k == 0 ? "compact.kvr" : "whole.kvr"));
            ASSERT_NE(saved[k], nullptr);
        }
        ExpectSameSurvey(*saved[0], *saved[1]);
        EXPECT_EQ(compact->m_pPositionArray->GetLastIndex(),
                  saved[0]->m_pPositionArray->GetLastIndex());
    }
}

// A database of more (line, lag) pairs than the compact form names turns its positions whole
// as the open meets the first one too many, and every position reads as its record gave it.
TEST_F(KvrCompactPositions, MorePairsThanTheFormHoldsOpenWhole) {
    const int lines = TCompactPosition::kMaxPairs + 2;
    KvrFileBuilder builder;
    for (int k = 0; k < lines; ++k) {
        const float hhmmss = static_cast<float>(k / 3600 * 10000 + k / 60 % 60 * 100 + k % 60);
        builder.Line(
            k + 1,
            {KvrFileBuilder::Record(static_cast<float>(k), 500000.25f + k, 4500000.5f - k, hhmmss)},
            0.25f * static_cast<float>(k % 7));
    }
    const auto doc = LoadKvr(tmp.Write("lines.kvr", builder.Bytes()));
    ASSERT_NE(doc, nullptr) << messages.last();
    const TPositionArray& positions = *doc->m_pPositionArray;
    EXPECT_FALSE(positions.IsCompact());
    ASSERT_EQ(lines - 1, positions.GetLastIndex());
    for (int i = 0; i < lines; ++i) {
        // Newest first: the last record read is position 0.
        const int k = lines - 1 - i;
        TPosition expected(0, 0, (500000.25f + static_cast<float>(k)) * 100.0,
                           (4500000.5f - static_cast<float>(k)) * 100.0, k + 1, k,
                           doc->m_pReadingArray->GetTime(i), i, 1, 2, 0.0f,
                           0.25f * static_cast<float>(k % 7), 0.0);
        const TPosition p = positions.GetAt(i);
        ASSERT_EQ(0, std::memcmp(&expected, &p, sizeof p)) << "position " << i;
    }
}

// A column export of compact positions is made in blocks on the worker threads, as one of
// positions held whole is, and writes the same file byte for byte, deleted positions and
// all.
TEST_F(KvrCompactPositions, ColumnExportGoesInBlocksAndWritesWhatWholePositionsWrite) {
    for (bool geographic : {false, true}) {
        SCOPED_TRACE(geographic ? "geographic" : "projected");
        auto compact = OpenSample(geographic);
        auto whole = OpenSampleHeldWhole(geographic);
        ASSERT_NE(compact, nullptr) << messages.last();
        ASSERT_NE(whole, nullptr) << messages.last();
        std::string files[2];
        for (int k = 0; k < 2; ++k) {
            SurveyDoc& doc = k == 0 ? *compact : *whole;
            doc.m_pPositionArray->Delete(3);
            TExportSettings& e = doc.m_pGrid->m_export;
            e.m_nColumnMask = static_cast<int32_t>(kColumnX | kColumnY | kColumnReading1 |
                                                   kColumnTime | kColumnLine | kColumnMark);
            e.m_nAllowedMask = static_cast<int32_t>(0xFFFFFFFFu);
            ASSERT_TRUE(ColumnRowsGoInBlocks(doc));
            const auto out = tmp / (k == 0 ? "compact.dat" : "whole.dat");
            SilentProgress progress;
            ASSERT_EQ(1, ExportSurfer(doc, out.string(), progress)) << messages.last();
            files[k] = TempDir::Read(out);
        }
        EXPECT_TRUE(compact->m_pPositionArray->IsCompact());
        EXPECT_GT(files[0].size(), 200u);
        EXPECT_EQ(files[1], files[0]);
    }
}

}  // namespace
}  // namespace tarvex::test
