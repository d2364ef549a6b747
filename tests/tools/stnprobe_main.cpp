// stnprobe: loads the generated sample station file and prints what the reader made of it
// (reading and position counts, the first reading's values, the first position). With
// --expect FILE it compares its output with FILE and fails on a difference.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "instruments/station/import_430_ascii.h"
#include "support/station/sample_station.h"
#include "support/temp_dir.h"

int main(int argc, char** argv) {
    using namespace tarvex;
    test::TempDir dir;
    const std::string path = dir.Write("sample.stn", test::SampleStationFile()).string();
    auto doc = test::EmptySurvey();
    if (test::LoadStation(*doc, path, kT430HeaderMapped, true) != 1) {
        std::fprintf(stderr, "stnprobe: the sample did not load\n");
        return 1;
    }
    const std::string summary = test::ProbeSummary(*doc);
    std::fputs(summary.c_str(), stdout);
    if (argc == 3 && std::strcmp(argv[1], "--expect") == 0) {
        std::ifstream in(argv[2], std::ios::binary);
        std::stringstream expected;
        expected << in.rdbuf();
        if (!in || expected.str() != summary) {
            std::fprintf(stderr, "stnprobe: output differs from %s\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
