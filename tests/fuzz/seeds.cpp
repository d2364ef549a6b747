/*
 * Builds start inputs in memory as strings of file bytes, for the targets that share them. Station
 * files grow line by line in one string, so the order of the append calls is the order of the
 * lines; the dumps are copied whole from the encoder's examples. Both functions return fresh
 * strings that the caller may change or move from.
 */
#include "seeds.h"

#include "instruments/station/station_line_writer.h"
#include "support/dump/dump_examples.h"
#include "support/station/sample_station.h"

namespace tarvex::fuzz {

std::vector<std::string> StationFileSeeds() {
    std::vector<std::string> seeds;
    const StationTime t{10, 0, 8, 0, 1, 2, 3};
    // The same lines are written once per layout, so the two seeds differ in their column spacing
    // alone.
    for (const StationLayout layout :
         {StationLayout::FixedColumns, StationLayout::MinimumSpacing}) {
        std::string file;
        AppendAurixLine(file, 2);
        const double interval = 0.5;
        AppendSurveyHeaderLine(file, 1, 0, &interval);
        StationMark mark;
        mark.line = 3;
        mark.mark = 7;
        mark.x = 1234.5;
        mark.y = 678.25;
        mark.flag = 4;
        AppendMarkLine(file, layout, mark, t);
        AppendReadingLine(file, layout, 48123.456, 48120.5, t, 0);
        AppendPauseLine(file, layout, kTagPause, t);
        AppendPauseLine(file, layout, kTagUnpause, t);
        AppendTextLine(file, layout, kTagSerialText,
                       "$GPGGA,100008,4530.5000,S,07330.0000,W,1,08,0.9,545.4,M,46.9,M,,*4E", t);
        AppendTextLine(file, layout, kTagFieldNote, "near the fence", t);
        // Reuses the mark above: line, position and flag stay, and only the tag and the
        // discontinuity change.
        mark.tag = kTagDiscontinuity;
        mark.discontinuity = 2;
        AppendMarkLine(file, layout, mark, t);
        seeds.push_back(file);
    }
    std::string resistivity;
    AppendSurveyHeaderLine(resistivity, 2, 1);
    const double geometry[4] = {1, 2, 3, 4};
    AppendTrsvLine(resistivity, kTagFieldNote, geometry, t);
    const double values[3] = {10.5, 11.25, 12};
    AppendQlxLine(resistivity, values, {}, t);
    // One flag per value: the middle one goes with 11.25.
    const int flagged[3] = {0, 1, 0};
    AppendReceiverReadingLine(resistivity, values, flagged, t);
    seeds.push_back(resistivity);
    seeds.push_back(test::SampleStationFile());
    return seeds;
}

std::vector<std::string> DumpSeeds() {
    std::vector<std::string> seeds;
    for (const std::string& name : test::ExampleDumpNames()) {
        const std::vector<uint8_t> bytes = test::ExampleDump(name);
        // Built from a range, so zero bytes within a dump are kept.
        seeds.emplace_back(bytes.begin(), bytes.end());
    }
    return seeds;
}

}  // namespace tarvex::fuzz
