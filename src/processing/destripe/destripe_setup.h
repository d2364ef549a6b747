// Everything the destripe wizard's pages enter and the scan and the run read: one shared
// model, so each page and the headless run see the same values.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

struct DestripeSetup {
    std::string inputFile = "data.dat";
    std::string outputFile = "output.dat";
    std::string statsFile = "stat.dat";
    bool writeStats = false;

    bool hasHeader = false;
    std::vector<std::string> columnEntries;                         // "%d:   %s"
    int xColumn = 0, yColumn = 1, fieldColumn = 2, lineColumn = 3;  // 0-based, -1 none

    bool splitByDistance = true;  // lines end at a step longer than the separation
    double separation = 1.0;

    int linesFound = 0;
    double xmin = 0, xmax = 1000, ymin = 0, ymax = 1000;
    double azimuth = 90;
    double cellSize = 1;
    int iterations = 200;
    double step = 0.01;
    double maxChange = 5;

    bool smooth = true;
    double dynamicRange = 1;
};

// What the scan proposes for the destriping page.
struct DestripeProposal {
    bool made = false;
    int lines = 0;
    double azimuth = 0, cellSize = 0;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};

// The proposal's azimuth, cell size and extent put into `setup`.
inline void TakeDestripeProposal(const DestripeProposal& p, DestripeSetup& setup) {
    setup.azimuth = p.azimuth;
    setup.cellSize = p.cellSize;
    setup.xmin = p.xmin;
    setup.ymin = p.ymin;
    setup.xmax = p.xmax;
    setup.ymax = p.ymax;
}

}  // namespace tarvex
