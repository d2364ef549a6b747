// Grid steps of the time, profile and spectrum plots: minutes per 100 pixels on the time
// axis, a tenth of the range on the spectrum, round display-unit steps on the field axis.
#include "views/map/plot_grid_steps.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TMeshSettings AutoMesh() {
    TMeshSettings m;
    m.drawX = m.drawY = m.autoStepX = m.autoStepY = 1;
    return m;
}

TEST(PlotGridAxes, TimeAxisStepIsMinutesPerHundredPixelsDrawnInTenthsOfASecond) {
    TMeshSettings mesh = AutoMesh();
    // One hour over 600 pixels: 10 minutes per 100 pixels.
    const GridAxesInput in =
        PlotGridAxes(mesh, kPlotBaseStation, 0, 36000, 0, 150000, 100, 700, 20, 320, false);
    EXPECT_DOUBLE_EQ(mesh.stepX, 10.0);
    EXPECT_DOUBLE_EQ(in.stepX, 6000.0);
    // Field axis: 0..150 display units over 300 pixels, a round 50 with no decimals.
    EXPECT_DOUBLE_EQ(mesh.stepY, 50.0);
    EXPECT_EQ(mesh.decimalsY, 0);
    EXPECT_DOUBLE_EQ(in.worldTop, 150.0);
    EXPECT_DOUBLE_EQ(in.worldBottom, 0.0);
}

TEST(PlotGridAxes, SpectrumStepIsATenthOfTheRange) {
    TMeshSettings mesh = AutoMesh();
    const GridAxesInput in =
        PlotGridAxes(mesh, kPlotSpectrum, 0.0, 0.5, -2000, 2000, 100, 700, 20, 420, false);
    EXPECT_DOUBLE_EQ(mesh.stepX, 0.05);
    EXPECT_DOUBLE_EQ(in.stepX, 0.05);
}

TEST(PlotGridAxes, PaperReusesTheScreenSteps) {
    TMeshSettings mesh = AutoMesh();
    mesh.stepX = 3;
    mesh.stepY = 7;
    const GridAxesInput in =
        PlotGridAxes(mesh, kPlotProfile, 0, 36000, 0, 150000, 100, 700, 20, 320, true);
    EXPECT_DOUBLE_EQ(mesh.stepX, 3.0);
    EXPECT_DOUBLE_EQ(in.stepX, 1800.0);
    EXPECT_DOUBLE_EQ(mesh.stepY, 7.0);
    EXPECT_TRUE(in.printing);
}

TEST(PlotGridAxes, AnAxisWithoutExtentIsSwitchedOff) {
    TMeshSettings mesh = AutoMesh();
    const GridAxesInput in =
        PlotGridAxes(mesh, kPlotAirborne, 0, 36000, 0, 150000, 100, 100, 20, 20, false);
    EXPECT_FALSE(in.drawX);
    EXPECT_FALSE(in.drawY);
}

TEST(PlotGridAxes, FamiliesByPlotType) {
    EXPECT_EQ(MeshFamilyOf(kPlotMap), MeshFamily::Map);
    EXPECT_EQ(MeshFamilyOf(kPlotSpectrum), MeshFamily::Spectrum);
    for (int type :
         {int{kPlotNone}, int{kPlotBaseStation}, int{kPlotAirborne}, int{kPlotProfile}, 7})
        EXPECT_EQ(MeshFamilyOf(type), MeshFamily::TimeField) << type;
}

}  // namespace
}  // namespace tarvex
