// The prefix and policy of one open come with the open, not from the remembered settings: an
// open reads the lines its dialog chose whatever the settings hold, and leaves them alone.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "import/prefixed/prefixed_data_reader.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "model/load/open_options.h"
#include "settings/import_settings.h"
#include "support/importer_fixture.h"
#include "support/logger_lines.h"

namespace tarvex {
namespace {

class PrefixedOpenChoice : public test::ImporterFixture, public ::testing::Test {
protected:
    PrefixedOpenChoice() : ImporterFixture("prefixed-serial", RegisterPrefixedDataImporter) {}
};

TEST_F(PrefixedOpenChoice, TheOpenReadsItsOwnChoiceAndLeavesTheSettingsAlone) {
    AppImportSettings().m_strPrefixString = "$GP";
    AppImportSettings().m_nPrefixPolicy = kPrefixAccepted;
    OpenOptions options;
    options.format = PrefixedLineChoice{"$MAG", kPrefixAccepted};
    auto doc = LoadDocument(tmp.Write("serial.log", test::kPrefixedSample), options);
    ASSERT_NE(doc, nullptr) << messages.last();
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 1);  // the two $MAG lines
    EXPECT_EQ(doc->m_pReadingArray->GetValue(0, 0), 51235500.0);
    EXPECT_EQ(AppImportSettings().m_strPrefixString, "$GP");

    // Without a choice of its own (an open that asked nothing) the remembered one is read.
    doc = LoadDocument(tmp.Write("serial2.log", test::kPrefixedSample));
    ASSERT_NE(doc, nullptr) << messages.last();
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 0);  // the one GPS sentence
}

}  // namespace
}  // namespace tarvex
