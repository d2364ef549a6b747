// Opens the generated two-line resistivity survey through the document loader.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "instruments/station/import_430_ascii.h"
#include "model/document/open_context.h"
#include "support/importer_fixture.h"
#include "support/resistivity_survey.h"

namespace tarvex::test {

class ResistivityFixture : public ::testing::Test, protected ImporterFixture {
protected:
    ResistivityFixture() : ImporterFixture("t430-ascii", RegisterT430AsciiImporter) {}

    std::unique_ptr<SurveyDoc> OpenSurvey(bool twoReceivers = false) {
        OpenState().g_i430OpenSurveyType = kT430HeaderMapped;
        auto doc = LoadDocument(tmp.Write("resistivity.stn", ResistivityStationFile(twoReceivers)));
        EXPECT_NE(doc, nullptr) << messages.last();
        return doc;
    }
};

}  // namespace tarvex::test
