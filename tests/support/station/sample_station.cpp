/*
 * Makes station text with the line writer and loads station files with the importer, so that a
 * test can go from text to a document and on to a short summary. SampleStationFile covers many
 * record kinds in a few lines, while AppendWalkingSurveyReading is called with a rising index to
 * build long files. LoadStation expects a document with its arrays in place, as EmptySurvey makes
 * it, and ProbeSummary reads the reading and position arrays without checking that they exist.
 */
#include "support/station/sample_station.h"

#include <cstdio>

#include "instruments/station/import_430_ascii.h"
#include "instruments/station/station_line_writer.h"
#include "model/containers/field_note_array.h"
#include "model/containers/pause_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/importer_registry.h"
#include "model/load/document_load.h"

namespace tarvex::test {

std::string SampleStationFile() {
    const StationLayout fixed = StationLayout::FixedColumns;
    const StationLayout compact = StationLayout::MinimumSpacing;
    // at(2) would be 10:00:02.50 on 01/02/03, the stamp spelt out in the handwritten record below.
    auto at = [](int second) { return StationTime{10, 0, second, 50, 1, 2, 3}; };
    std::string out;
    AppendAurixLine(out, 2);
    const double rate = 0.5;
    AppendSurveyHeaderLine(out, 1, 1, &rate);
    AppendReadingLine(out, fixed, 48000.123, 48010.5, at(0), 0);
    StationMark timed;
    timed.x = 12.5;
    timed.y = 45.25;
    timed.line = 1;
    timed.mark = 0;
    timed.flag = 4;
    AppendMarkLine(out, fixed, timed, at(1));
    // Written by hand because its first value is an empty pair of quotes, where AppendReadingLine
    // takes a number.
    out += "0  \"\"         48020.000 10:00:02.50 01/02/03   0\r\n";
    AppendPauseLine(out, compact, kTagPause, at(3));
    AppendPauseLine(out, fixed, kTagUnpause, at(4));
    AppendReadingLine(out, compact, 48030.0, 48031.0, at(5), 0);
    StationMark untimed = timed;
    untimed.x = 12.75;
    untimed.mark = 1;
    // Flag 0 in place of 4 marks this as a mark without its own time, although a time is passed to
    // the writer.
    untimed.flag = 0;
    AppendMarkLine(out, compact, untimed, at(9));
    AppendTextLine(out, fixed, kTagFieldNote, "Fence: crossing", at(6));
    const double geometry[4] = {1.5, 2.0, 10.0, 5.0};
    AppendTrsvLine(out, kTagFieldNote, geometry, at(7));
    // The two serial texts share one time, so their channel fields are what tells them apart.
    StationSerialFields ch1{100, 1}, ch2{101, 2};
    AppendTextLine(out, fixed, kTagSerialText, "V 1.5 2.5 3.5", at(8), &ch1);
    AppendTextLine(out, fixed, kTagSerialText, "W 7 8", at(8), &ch2);
    // Fits no record kind, so loading the sample also takes a reader past a foreign line.
    out += "not a record line\r\n";
    return out;
}

void AppendWalkingSurveyReading(std::string& text, int i) {
    // Wraps after a day without changing the date. i = 3725 gives 01:02:05.25, and i = 86400 is
    // back at midnight.
    const int s = i % 86400;
    const StationTime t{s / 3600, s / 60 % 60, s % 60, i % 100, 6, 15, 3};
    // 997 and 991 have no common factor, so the pair of values repeats only after 988027 readings.
    AppendReadingLine(text, StationLayout::FixedColumns, 48000 + (i % 997) * 0.013,
                      47000 + (i % 991) * 0.011, t, 0);
    // The first mark follows reading 99, with number 0, x 500049.5 and y 6000099; the next follows
    // reading 199. Each has the time of its reading.
    if (i % 100 != 99) return;
    StationMark mark;
    mark.flag = 4;
    mark.x = 500000 + i * 0.5;
    mark.y = 6000000 + (i % 1000);
    mark.mark = i / 100;
    AppendMarkLine(text, StationLayout::FixedColumns, mark, t);
}

std::unique_ptr<SurveyDoc> EmptySurvey() {
    auto doc = std::make_unique<SurveyDoc>();
    doc->m_pReadingArray = std::make_unique<TReadingArray>();
    doc->m_pSensorArray = std::make_unique<TSensorArray>();
    doc->m_pPositionArray = std::make_unique<TPositionArray>();
    doc->m_pPauseArray = std::make_unique<TPauseArray>();
    doc->m_pLineNoteArray = std::make_unique<TFieldNoteArray>();
    doc->m_pFieldNoteArray = std::make_unique<TFieldNoteArray>();
    // Matches the year 03 in the stamps that both text builders above write.
    doc->m_nBaseYear = kSampleBaseYear;
    return doc;
}

int LoadStation(SurveyDoc& doc, const std::string& path, int surveyValue, bool geographic,
                OpenOptions open) {
    // The survey value and geographic flag replace whatever the caller put into open; its other
    // fields are kept.
    open.format = T430OpenOptions{surveyValue};
    open.geographic = geographic;
    doc.m_pOpenFile = std::fopen(path.c_str(), "rb");
    if (!doc.m_pOpenFile) return -1;
    int result;
    {
        // As the open tells what the reading left out.
        DocumentLoad load;
        // The inner block ends the importer before the file is closed. A file that cannot be
        // opened has already returned -1.
        CImport430Ascii importer(doc, open, surveyValue, load.refused, load.flagged, path);
        result = importer.Load();
        TellRefused(path, load);
    }
    std::fclose(doc.m_pOpenFile);
    doc.m_pOpenFile = nullptr;
    return result;
}

std::string ProbeSummary(SurveyDoc& doc) {
    char text[512];
    std::string out;
    const TReadingArray& readings = *doc.m_pReadingArray;
    const TPositionArray& positions = *doc.m_pPositionArray;
    // The last index plus one is the count; an empty array prints 0 and its "first" line is left
    // out.
    std::snprintf(text, sizeof text, "readings %d\npositions %d\n", readings.GetLastIndex() + 1,
                  positions.GetLastIndex() + 1);
    out += text;
    if (readings.GetLastIndex() >= 0) {
        std::snprintf(text, sizeof text, "first reading %.0f %.0f %.0f\n", readings.GetValue(0, 0),
                      readings.GetValue(0, 1), readings.GetValue(0, 2));
        out += text;
    }
    if (positions.GetLastIndex() >= 0) {
        const TPosition p = positions.GetAt(0);
        std::snprintf(text, sizeof text, "first position %.0f %.0f\n", p.GetX(), p.GetY());
        out += text;
    }
    return out;
}

}  // namespace tarvex::test
