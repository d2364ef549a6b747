// Aurix data belongs to the document whose file says so: files opened after an Aurix
// station file are read and saved as what they are.
#include <string>

#include <gtest/gtest.h>

#include "export/station_save/stn_save.h"
#include "instruments/dump/dump_importer.h"
#include "instruments/station/import_430_ascii.h"
#include "model/containers/reading_array.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "platform/progress.h"
#include "settings/positioning_settings.h"
#include "support/dump/dump_encoder.h"
#include "support/fresh_app_state.h"
#include "support/importer_fixture.h"
#include "support/loader_open.h"
#include "support/scripted_messages.h"
#include "support/station/sample_station.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

class AurixState : public ::testing::Test {
protected:
    AurixState() {
        RegisterT430AsciiImporter();
        RegisterDumpImporter();
        AppPositioningSettings().m_bUseRegexForGps = 0;
    }
    ~AurixState() override {
        RemoveImporter("t430-ascii");
        RemoveImporter("t430-binary");
    }
    std::unique_ptr<SurveyDoc> Open(const std::string& name, const std::string& bytes,
                                    const std::string& importer) {
        ResetThisRun();
        // As the opener reads the header.
        return OpenThroughLoader(m_dir.Write(name, bytes).string(), importer, m_ui,
                                 StationLoad(kT430HeaderMapped));
    }
    std::string SavedText(SurveyDoc& doc, const std::string& name) {
        SilentProgress progress;
        EXPECT_EQ(1, WriteStnFile(doc, (m_dir / name).string(), 1, progress)) << m_messages.last();
        return TempDir::Read(m_dir / name);
    }
    static std::string OrdinaryStationFile() {
        const std::string aurix = SampleStationFile();
        return aurix.substr(aurix.find('\n') + 1);  // the same survey without its Aurix line
    }
    static std::string OrdinaryDump() {
        DumpEncoder e;
        e.Mark(100, 0, 0, 1, 1);
        e.Reading(110, 48000000, 48000500);  // 48,000 nT and 48,000.5 nT
        const std::vector<uint8_t> bytes = e.Build();
        return std::string(bytes.begin(), bytes.end());
    }

    FreshAppState m_fresh;
    TempDir m_dir;
    ScriptedMessages m_messages;
    NullDocUi m_ui;
};

TEST_F(AurixState, FilesOpenedAfterAnAurixFileAreNotAurixData) {
    auto aurix = Open("aurix.stn", SampleStationFile(), "t430-ascii");
    ASSERT_NE(aurix, nullptr) << m_messages.last();
    EXPECT_EQ(aurix->m_nAurixMethod, 2);  // the sample's method
    EXPECT_TRUE(aurix->HoldsAurixData());

    auto dump = Open("plain.bin", OrdinaryDump(), "t430-binary");
    ASSERT_NE(dump, nullptr) << m_messages.last();
    EXPECT_FALSE(dump->HoldsAurixData());
    ASSERT_EQ(dump->m_pReadingArray->GetLastIndex(), 0);
    EXPECT_EQ(dump->m_pReadingArray->GetValue(0, 0), 48000000);
    EXPECT_EQ(dump->m_pReadingArray->GetValue(0, 1), 48000500);

    auto plain = Open("plain.stn", OrdinaryStationFile(), "t430-ascii");
    ASSERT_NE(plain, nullptr) << m_messages.last();
    EXPECT_EQ(plain->m_nAurixMethod, -1);
    EXPECT_NE(SavedText(*plain, "plain-saved.stn").rfind("AURIX METHOD", 0), 0u);

    // The Aurix document, still open, keeps its own state and saves it.
    EXPECT_TRUE(aurix->HoldsAurixData());
    EXPECT_EQ(SavedText(*aurix, "aurix-saved.stn").rfind("AURIX METHOD 2\r\n", 0), 0u);
}

}  // namespace
}  // namespace tarvex::test
