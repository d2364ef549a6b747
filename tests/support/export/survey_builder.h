// Small surveys built in code for the export tests: a document that owns its arrays as an
// opened one does, with readings, positions and lines added one by one.
#pragma once

#include <memory>

#include "model/document/survey_doc.h"

namespace tarvex::test {

// 10:22:31.50 on 12 May 2010 plus some seconds, in base year 10.
double SurveyTime(double seconds);

class SurveyBuilder {
public:
    explicit SurveyBuilder(int kind = kDocMappedSurvey);
    // Builds into a document made elsewhere (a desktop document, say).
    SurveyBuilder(SurveyDoc& target, int kind);

    // Counts the seconds given below from the time code `start` of a document of base year
    // `baseYear` in place of SurveyTime's 12 May 2010 (dates in other years).
    void StartAt(double start, int baseYear);

    // Channel values in nT; the reading array keeps them in thousandths.
    void AddReading(double v0, double v1, double seconds, int values = 2);
    // Coordinates in metres (or degrees, with a degree scale); the position closes the
    // last `count` readings added.
    void AddPosition(int line, int mark, double x, double y, double seconds, int count);
    void AddLine(int first, int last, bool deleted = false);

    // Two lines of three positions with two readings each, in the order they were recorded
    // (index 0 first): line 1 walks north from (500000, 4500000), line 2 walks south 10 m
    // to the east. The first reading is 51234.567 / 51230.000 at 10:22:31.50.
    void TwoLines();

private:
    double Time(double seconds) const { return m_start + 10.0 * seconds; }

    std::unique_ptr<SurveyDoc> m_owned;
    double m_start = SurveyTime(0);

public:
    SurveyDoc& doc;
};

}  // namespace tarvex::test
