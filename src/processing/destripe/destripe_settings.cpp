#include "processing/destripe/destripe_settings.h"

#include <cmath>

#include "settings/settings.h"

namespace tarvex {

DestripeSetup DestripeSetupFromSettings(const Settings& s) {
    DestripeSetup setup;
    setup.inputFile = s.processing.m_strDestripeInputFile;
    setup.outputFile = s.processing.m_strDestripeOutputFile;
    setup.statsFile = s.processing.m_strDestripeStatsFile;
    setup.writeStats = s.processing.m_bDestripeWriteStats != 0;
    setup.xColumn = s.processing.m_nDestripeXColumn - 1;
    setup.yColumn = s.processing.m_nDestripeYColumn - 1;
    setup.fieldColumn = s.processing.m_nDestripeTColumn - 1;
    setup.lineColumn = s.processing.m_nDestripeLineColumn - 1;
    setup.splitByDistance = s.processing.m_dDestripeLineSeparation >= 0;
    setup.separation = std::fabs(s.processing.m_dDestripeLineSeparation);
    LoadDestripePageSettings(s, setup);
    setup.smooth = s.processing.m_bDestripeLowPass != 0;
    setup.dynamicRange = s.processing.m_dDestripeFilterJump;
    return setup;
}

void StoreDestripeSetup(const DestripeSetup& setup, Settings& s) {
    s.processing.m_strDestripeInputFile = setup.inputFile;
    s.processing.m_strDestripeOutputFile = setup.outputFile;
    s.processing.m_strDestripeStatsFile = setup.statsFile;
    s.processing.m_bDestripeWriteStats = setup.writeStats ? 1 : 0;
    s.processing.m_nDestripeXColumn = setup.xColumn + 1;
    s.processing.m_nDestripeYColumn = setup.yColumn + 1;
    s.processing.m_nDestripeTColumn = setup.fieldColumn + 1;
    s.processing.m_nDestripeLineColumn = setup.lineColumn + 1;
    s.processing.m_dDestripeLineSeparation =
        setup.splitByDistance ? std::fabs(setup.separation) : -std::fabs(setup.separation);
    s.processing.m_dDestripeXMin = setup.xmin;
    s.processing.m_dDestripeXMax = setup.xmax;
    s.processing.m_dDestripeYMin = setup.ymin;
    s.processing.m_dDestripeYMax = setup.ymax;
    s.processing.m_dDestripeAzimuth = setup.azimuth;
    s.processing.m_dDestripeCellSize = setup.cellSize;
    s.processing.m_dDestripeStep = setup.step;
    s.processing.m_nDestripeMaxIterations = setup.iterations;
    s.processing.m_dDestripeMaxChange = setup.maxChange;
    s.processing.m_bDestripeLowPass = setup.smooth ? 1 : 0;
    s.processing.m_dDestripeFilterJump = setup.dynamicRange;
}

void LoadDestripePageSettings(const Settings& s, DestripeSetup& setup) {
    setup.xmin = s.processing.m_dDestripeXMin;
    setup.xmax = s.processing.m_dDestripeXMax;
    setup.ymin = s.processing.m_dDestripeYMin;
    setup.ymax = s.processing.m_dDestripeYMax;
    setup.azimuth = s.processing.m_dDestripeAzimuth;
    setup.cellSize = s.processing.m_dDestripeCellSize;
    setup.step = s.processing.m_dDestripeStep;
    setup.iterations = s.processing.m_nDestripeMaxIterations;
    setup.maxChange = s.processing.m_dDestripeMaxChange;
}

}  // namespace tarvex
