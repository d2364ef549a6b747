// Opens the generated two-line resistivity survey through the document loader.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "instruments/station/import_430_ascii.h"
#include "model/document/run_session.h"
#include "model/load/document_load.h"
#include "support/importer_fixture.h"
#include "support/resistivity_survey.h"

namespace tarvex::test {

// Writes a generated station file through tmp and loads it with LoadDocument, using the
// header-mapped T430 option. The caller owns the returned document. A failed load is reported by a
// non-fatal EXPECT with the last message, so the test runs on and must check for null before using
// the document.
class ResistivityFixture : public ::testing::Test, protected ImporterFixture {
protected:
    ResistivityFixture() : ImporterFixture("t430-ascii", RegisterT430AsciiImporter) {}

    std::unique_ptr<SurveyDoc> OpenSurvey(bool twoReceivers = false) {
        OpenOptions options;
        options.format = T430OpenOptions{kT430HeaderMapped};
        auto doc = LoadDocument(tmp.Write("resistivity.stn", ResistivityStationFile(twoReceivers)),
                                options);
        EXPECT_NE(doc, nullptr) << messages.last();
        return doc;
    }

    // ResistivityPassesStationFile in the record order asked for.
    std::unique_ptr<SurveyDoc> OpenPasses(bool newestFirst, double gap = 0.0) {
        OpenOptions options;
        options.format = T430OpenOptions{kT430HeaderMapped};
        // Each order has its own file name, so a test can open both; a second call with the same
        // order reuses the name.
        auto doc = LoadDocument(
            tmp.Write(newestFirst ? "passes_newest_first.stn" : "passes_oldest_first.stn",
                      ResistivityPassesStationFile(newestFirst, gap)),
            options);
        EXPECT_NE(doc, nullptr) << messages.last();
        return doc;
    }
};

}  // namespace tarvex::test
