// A small survey document for the coordinate commands: lines along x with one position
// every 10 m, a reading at each position (same time), and the undo copies the open makes.
#pragma once

#include <memory>
#include <vector>

#include "model/document/survey_doc.h"
#include "support/importer_fixture.h"

namespace tarvex::test {

struct SurveyLine {
    int line;
    double y;       // metres
    int positions;  // at x = 0, 10, 20, ... metres
};

class SmallSurvey : protected ImporterFixture {
protected:
    SmallSurvey();
    // Opens the lines as a map survey at scale 100 (metres x 100). Positions are stored
    // newest first, each a second apart; reading i sits at position i.
    std::unique_ptr<SurveyDoc> OpenSurvey(const std::vector<SurveyLine>& lines);
};

}  // namespace tarvex::test
