// KVR databases through the channel export: written as a new database (read back by the
// KVR reader) and as text.
#include <gtest/gtest.h>

#include <set>

#include "app/settings.h"
#include "export/channels/channel_export.h"
#include "export/channels/channel_text.h"
#include "kvr/kvr_import.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/doc_ui.h"
#include "model/document/importer_registry.h"
#include "model/document/open_context.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "platform/progress.h"
#include "support/kvr_file_builder.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

using kvr::DataRecord;

class KvrChannelExport : public ::testing::Test {
protected:
    KvrChannelExport() {
        ResetOpenState();
        ResetSettings();
        RegisterKvrImporter();
    }
    ~KvrChannelExport() override {
        RegisterImporter(kOpenKvr, nullptr);
        ResetOpenState();
        ResetSettings();
    }
    std::unique_ptr<SurveyDoc> Open(const std::filesystem::path& path) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        OpenState().g_iKvrFormatKind = CImportKVR(f).DetectFormat();
        std::fclose(f);
        OpenState().g_iOpenType = kOpenKvr;
        auto doc = std::make_unique<SurveyDoc>();
        doc->SetUi(&ui);
        if (!doc->OpenDocument(path.string())) return nullptr;
        return doc;
    }
    // Three lines of three records each; line 7's Slave_Mag holds "no value" once.
    std::unique_ptr<SurveyDoc> OpenSample() {
        std::vector<std::vector<DataRecord>> lines(3);
        const int numbers[] = {5, 7, 9};
        float fiducial = 1;
        for (int l = 0; l < 3; ++l)
            for (int k = 0; k < 3; ++k) {
                DataRecord r = KvrFileBuilder::Record(fiducial, 500000 + 10 * fiducial, 4500000 + l,
                                                      100000 + fiducial);
                r[kvr::kSlaveMag] = 51000.25f + fiducial;
                if (l == 1 && k == 1) r[kvr::kSlaveMag] = kvr::kNoValue;
                lines[l].push_back(r);
                ++fiducial;
            }
        KvrFileBuilder b;
        for (int l = 0; l < 3; ++l) b.Line(numbers[l], lines[l], 0.5f * l);
        return Open(tmp.Write("in.kvr", b.Bytes()));
    }
    static void SelectAllLines(SurveyDoc& doc) {
        for (int l = doc.m_pGrid->GetFirstLine(); l <= doc.m_pGrid->GetLastLine(); ++l)
            doc.m_pLineArray->SetExportSelected(l, 1);
    }

    TempDir tmp{true};
    ScriptedMessages messages;
    NullDocUi ui;
};

TEST_F(KvrChannelExport, DeselectedLineIsLeftOutAndTheOthersKeepTheirRecords) {
    auto doc = OpenSample();
    ASSERT_NE(doc, nullptr) << messages.last();
    SelectAllLines(*doc);
    for (int l = doc->m_pGrid->GetFirstLine(); l <= doc->m_pGrid->GetLastLine(); ++l)
        if (doc->m_pLineArray->GetLineNumber(l) == 7) doc->m_pLineArray->SetExportSelected(l, 0);
    for (int k = 0; k < 16; ++k) doc->m_aKvrFieldMap[k] = k;
    const auto out = tmp / "out.kvr";
    SilentProgress progress;
    ASSERT_EQ(1, ExportChannelFiles(*doc, kFormatKvr, 0, out.string(), progress)) << messages.last();
    EXPECT_EQ(std::filesystem::file_size(out), 64u * (2 * 2 + 6));

    auto back = Open(out);
    ASSERT_NE(back, nullptr) << messages.last();
    const TReadingArray& a = *doc->m_pReadingArray;
    const TReadingArray& b = *back->m_pReadingArray;
    ASSERT_EQ(5, b.GetLastIndex());
    std::set<double> lines;
    for (int r = 0; r <= b.GetLastIndex(); ++r) lines.insert(b.GetValue(r, 16));
    EXPECT_EQ((std::set<double>{5, 9}), lines);
    // Newest first in both: line 9's records are the first three of each, line 5's the last.
    for (int r = 0; r < 6; ++r) {
        const int from = r < 3 ? r : r + 3;
        for (int c = 0; c <= 16; ++c) EXPECT_EQ(a.GetValue(from, c), b.GetValue(r, c)) << r << "," << c;
    }
    EXPECT_FLOAT_EQ(1.0f, back->m_pPositionArray->GetAt(2).GetLag());  // line 9's LAG record
}

TEST_F(KvrChannelExport, NoValueIsWrittenAsSusInText) {
    auto doc = OpenSample();
    ASSERT_NE(doc, nullptr) << messages.last();
    SelectAllLines(*doc);
    doc->m_aChannelExport.assign(17, 0);
    doc->m_aChannelExport[kvr::kSlaveMag] = 1;
    doc->m_aChannelExport[16] = 1;
    TChannelExportSettings& s = doc->m_pGrid->m_channelExport;
    s.m_aNames = {"X", "Y", "Slave_Mag", "Line"};
    const auto out = tmp / "out.txt";
    SilentProgress progress;
    ASSERT_EQ(1, ExportChannelFiles(*doc, kFormatText, 0, out.string(), progress)) << messages.last();
    const std::string text = TempDir::Read(out);
    EXPECT_NE(std::string::npos, text.find("         SUS           7\r\n")) << text;
    EXPECT_NE(std::string::npos, text.find("  500010.000 4500000.000 51001.2500000           5\r\n")) << text;
}

}  // namespace
}  // namespace tarvex::test
