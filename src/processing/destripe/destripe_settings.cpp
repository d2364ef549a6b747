/*
 * Translates the destripe values between the flat application settings and DestripeSetup. Columns
 * shift between 1-based and 0-based, integer flags become bool, and one signed separation carries
 * both the distance and the rule for telling lines apart. Loading also adjusts the file names, so
 * the names stored later can differ from those that were read. A value added to the destriping
 * page has to go into both StoreDestripeSetup and LoadDestripePageSettings.
 */
#include "processing/destripe/destripe_settings.h"

#include <cmath>

#include "model/files/save_proposal.h"
#include "platform/open_document_files.h"
#include "settings/processing_settings.h"

namespace tarvex {

DestripeSetup DestripeSetupFromSettings(const ProcessingSettings& s) {
    DestripeSetup setup;
    setup.inputFile = s.m_strDestripeInputFile;
    setup.outputFile = s.m_strDestripeOutputFile;
    setup.statsFile = s.m_strDestripeStatsFile;
    setup.writeStats = s.m_bDestripeWriteStats != 0;
    // A stored 0 becomes -1, which stands for no column; a stored 1 becomes index 0.
    setup.xColumn = s.m_nDestripeXColumn - 1;
    setup.yColumn = s.m_nDestripeYColumn - 1;
    setup.fieldColumn = s.m_nDestripeTColumn - 1;
    setup.lineColumn = s.m_nDestripeLineColumn - 1;
    // The sign selects the rule and the size is the distance: 25 splits at steps above 25, while
    // -25 uses the line column and keeps 25 for the page. A stored 0 selects distance mode with a
    // separation that ScanDestripeFile refuses.
    setup.splitByDistance = s.m_dDestripeLineSeparation >= 0;
    setup.separation = std::fabs(s.m_dDestripeLineSeparation);
    LoadDestripePageSettings(s, setup);
    setup.smooth = s.m_bDestripeLowPass != 0;
    setup.dynamicRange = s.m_dDestripeFilterJump;
    // The first defaults ("data.dat", "output.dat") name no folder: shown with one, so that
    // nothing lands wherever the program was started.
    PlaceToolFiles(setup.inputFile, {&setup.outputFile, &setup.statsFile});
    // A remembered output may since have been opened as a survey: never offered to write over.
    setup.outputFile = ProposedOutputName(setup.outputFile);
    // Works on the path already placed in a folder above, so the placing has to come first.
    setup.statsFile = ProposedOutputName(setup.statsFile, "-statistics");
    return setup;
}

void StoreDestripeSetup(const DestripeSetup& setup, ProcessingSettings& s) {
    // The header flag, column entries and line count are not stored, as they are found from the
    // input file.
    s.m_strDestripeInputFile = setup.inputFile;
    s.m_strDestripeOutputFile = setup.outputFile;
    s.m_strDestripeStatsFile = setup.statsFile;
    s.m_bDestripeWriteStats = setup.writeStats ? 1 : 0;
    s.m_nDestripeXColumn = setup.xColumn + 1;
    s.m_nDestripeYColumn = setup.yColumn + 1;
    s.m_nDestripeTColumn = setup.fieldColumn + 1;
    s.m_nDestripeLineColumn = setup.lineColumn + 1;
    s.m_dDestripeLineSeparation =
        setup.splitByDistance ? std::fabs(setup.separation) : -std::fabs(setup.separation);
    s.m_dDestripeXMin = setup.xmin;
    s.m_dDestripeXMax = setup.xmax;
    s.m_dDestripeYMin = setup.ymin;
    s.m_dDestripeYMax = setup.ymax;
    s.m_dDestripeAzimuth = setup.azimuth;
    s.m_dDestripeCellSize = setup.cellSize;
    s.m_dDestripeStep = setup.step;
    s.m_nDestripeMaxIterations = setup.iterations;
    s.m_dDestripeMaxChange = setup.maxChange;
    s.m_bDestripeLowPass = setup.smooth ? 1 : 0;
    s.m_dDestripeFilterJump = setup.dynamicRange;
}

// Files, columns, line rule and smoothing are left alone, so a reload of the page does not undo
// what was entered for them.
void LoadDestripePageSettings(const ProcessingSettings& s, DestripeSetup& setup) {
    setup.xmin = s.m_dDestripeXMin;
    setup.xmax = s.m_dDestripeXMax;
    setup.ymin = s.m_dDestripeYMin;
    setup.ymax = s.m_dDestripeYMax;
    setup.azimuth = s.m_dDestripeAzimuth;
    setup.cellSize = s.m_dDestripeCellSize;
    setup.step = s.m_dDestripeStep;
    setup.iterations = s.m_nDestripeMaxIterations;
    setup.maxChange = s.m_dDestripeMaxChange;
}

}  // namespace tarvex
