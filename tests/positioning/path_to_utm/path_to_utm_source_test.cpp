// The transformation and coordinate system the path-to-UTM conversion reads from its source
// file.
#include "positioning/path_to_utm_source.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tarvex {
namespace {

// The first line has only X terms and is expected as 2-D, with ay and by at 0. The second has Y
// terms and counts as 3-D even though Y*0 adds nothing to Xutm. The text around the formulas and
// either line ending must not disturb the numbers.
TEST(PathToUtmSource, ExportFileLinesGiveTheCoefficients) {
    test::TempDir dir(true);
    const struct {
        const char* line;
        int threeD;
        double ax, ay, a0, bx, by, b0;
    } cases[] = {
        {"model  Xutm=X*0.5+100.25 Yutm=X*-0.866+200 UTM{}\r\n", 0, 0.5, 0, 100.25, -0.866, 0, 200},
        {"grid Xutm=X*1+Y*0+500 Yutm=X*0+Y*1+600\n", 1, 1, 0, 500, 0, 1, 600},
    };
    for (const auto& c : cases) {
        // A new request for each line, so that no coefficient from the previous case can make this
        // one pass.
        PathToUtmRequest r;
        r.conversionType = 0;
        r.pathFile = dir.Write("export.dat", c.line).string();
        std::string message;
        ASSERT_TRUE(ReadConversionSource(r, message)) << message;
        EXPECT_EQ(r.threeD, c.threeD) << c.line;
        EXPECT_DOUBLE_EQ(r.ax, c.ax) << c.line;
        EXPECT_DOUBLE_EQ(r.ay, c.ay);
        EXPECT_DOUBLE_EQ(r.a0, c.a0);
        EXPECT_DOUBLE_EQ(r.bx, c.bx);
        EXPECT_DOUBLE_EQ(r.by, c.by);
        EXPECT_DOUBLE_EQ(r.b0, c.b0);
        // The kind is found from the file alone and has to agree with the threeD flag the full
        // read sets.
        EXPECT_EQ(ExportFileKindOf(r.pathFile),
                  c.threeD ? ExportFileKind::ThreeD : ExportFileKind::TwoD);
    }
}

TEST(PathToUtmSource, RefusalsNameTheFile) {
    test::TempDir dir(true);
    PathToUtmRequest r;
    std::string message;
    r.pathFile =
        dir.Write("path.dat", "X               Y            Distance\r\n0 0 0\r\n").string();
    EXPECT_EQ(ExportFileKindOf(r.pathFile), ExportFileKind::NoTransformation);
    EXPECT_FALSE(ReadConversionSource(r, message));
    // Only the first 45 characters are compared, which is the length of the expected text;
    // whatever follows it is left open.
    EXPECT_EQ(message.substr(0, 45), "Wrong RES2DINV file! Cannot find Xutm or Yutm");
    r.pathFile = (dir / "gone.dat").string();
    EXPECT_EQ(ExportFileKindOf(r.pathFile), ExportFileKind::Unreadable);
    EXPECT_FALSE(ReadConversionSource(r, message));
    EXPECT_EQ(message, "Cannot open RES2DINV export file. Please check");
    // The same missing file is now read as a path, and the message changes with the conversion
    // type.
    r.conversionType = 1;
    // Set to 1 on purpose: the successful read further down must bring it back to 0, which a
    // request that already held 0 could not show.
    r.threeD = 1;
    EXPECT_FALSE(ReadConversionSource(r, message));
    EXPECT_EQ(message, "Cannot open PATH file. Please check");
    // A path file's second line names its coordinate system.
    r.pathFile = dir.Write("p.dat",
                           "X Y Distance\r\n# CS information:   UTM{9.000000000 0 500000.00000 "
                           "0.00000 0.999600000 0}\r\n")
                     .string();
    ASSERT_TRUE(ReadConversionSource(r, message));
    EXPECT_EQ(r.threeD, 0);
    // The first number inside the UTM braces is taken as the central meridian.
    EXPECT_DOUBLE_EQ(r.cs.m_dCentralMeridian, 9.0);
}

}  // namespace
}  // namespace tarvex
