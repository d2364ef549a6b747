// The map's read-out texts: panes from the hover state, the band's read-out and the
// field-note tool tip.
#include "views/map/map_status_text.h"

#include <gtest/gtest.h>

#include "model/time/time_code.h"

namespace tarvex {
namespace {

// Stored coordinates are whole numbers: 2000 and 3000 read as 20.00 and 30.00 at scale 100. The 25
// in the time code is hundredths of a second, which the date pane shows as .250.
MapHover Hovering() {
    MapHover h;
    h.valid = true;
    h.position =
        TPosition(0, 0, 2000, 3000, 2, 3, TimeCodeFromFields(12, 45, 36, 25, 7, 15, 95, 94), 7, 1,
                  0, 0.0f, 0.0f, 0.0);
    return h;
}

TEST(MapStatusText, PanesOfAHoveredPosition) {
    struct Case {
        const char* name;
        // In order: geographic, foreign, units per shown unit, the 94 also given to the time code,
        // and the time offset. An offset of 36000.0 moves the shown time on by one hour, but only
        // when both flags are set.
        MapTextDoc doc;
        const char* x;
        const char* time;
    } cases[] = {
        {"metric", {false, false, 100.0, 94, 36000.0}, "X: 20.00", "07/15/95 12:45:36.250"},
        {"metric foreign: no offset",
         {false, true, 100.0, 94, 36000.0},
         "X: 20.00",
         "07/15/95 12:45:36.250"},
        {"geographic: eight decimals",
         {true, false, 1e7, 94, 36000.0},
         "X: 0.00020000",
         "07/15/95 12:45:36.250"},
        {"geographic foreign: time offset",
         {true, true, 1e7, 94, 36000.0},
         "X: 0.00020000",
         "07/15/95 13:45:36.250"},
    };
    const MapHover h = Hovering();
    for (const Case& c : cases) {
        // Line and mark do not depend on the document, so one expected text serves every case.
        EXPECT_EQ(MapPaneText(MapPane::Line, h, c.doc), "LN: 2") << c.name;
        EXPECT_EQ(MapPaneText(MapPane::Mark, h, c.doc), "MK: 3") << c.name;
        EXPECT_EQ(MapPaneText(MapPane::X, h, c.doc), c.x) << c.name;
        EXPECT_EQ(MapPaneText(MapPane::DateTime, h, c.doc), c.time) << c.name;
    }
    // A default document also divides by 100 and shows two decimals.
    EXPECT_EQ(MapPaneText(MapPane::Y, h, {}), "Y: 30.00");
}

// Without a hovered position the X and Y panes fall back to the cursor's world point, while line
// and time stay blank.
TEST(MapStatusText, CursorPointOrBlank) {
    MapHover h;
    h.cursorWorld = {-12345, 678};
    h.cursorWorldValid = true;
    EXPECT_EQ(MapPaneText(MapPane::X, h, {}), "X: -123.45");
    EXPECT_EQ(MapPaneText(MapPane::Y, h, {}), "Y: 6.78");
    EXPECT_EQ(MapPaneText(MapPane::Line, h, {}), "");
    EXPECT_EQ(MapPaneText(MapPane::DateTime, h, {}), "");
    // The coordinates are still in the hover state; the flag alone blanks them.
    h.cursorWorldValid = false;
    EXPECT_EQ(MapPaneText(MapPane::X, h, {}), "");
}

// Both flags are set, as in the case above that reads 13:45:36.250, yet the tracker keeps
// 12:45:36.
TEST(MapStatusText, TrackerShowsTimeWithoutOffsetOrMilliseconds) {
    const MapTextDoc doc{true, true, 100.0, 94, 36000.0};
    const TrackerPanes p = TrackerPositionPanes(Hovering().position, doc);
    EXPECT_EQ(p.dateTime, "07/15/95 12:45:36");
    EXPECT_EQ(p.line, "LN: 2");
    EXPECT_EQ(p.mark, "MK: 3");
    // A bare point carries no time, so that pane is empty.
    const TrackerPanes q = TrackerPointPanes({150, -250}, {});
    EXPECT_EQ(q.dateTime, "");
    EXPECT_EQ(q.x, "X: 1.50");
    EXPECT_EQ(q.y, "Y: -2.50");
}

TEST(MapStatusText, NoteToolTipAndItsMarker) {
    // The tool tip shows hundredths, .31, where the panes show three digits.
    EXPECT_EQ(NoteToolTipText("fence", TimeCodeFromFields(9, 5, 7, 31, 1, 2, 96, 94), 94),
              "fence 09:05:07.31 01/02/96");
    // Shown dates keep two-digit years only up to 2050: 2051 is never taken for 1951.
    for (const auto& [year, shown] : {std::pair{2050, "01/02/50"}, std::pair{2051, "01/02/2051"},
                                      std::pair{2116, "01/02/2116"}})
        EXPECT_EQ(NoteToolTipText("fence", TimeCodeFromFields(9, 5, 7, 31, 1, 2, year, 94), 94),
                  std::string("fence 09:05:07.31 ") + shown);
    // The marker's centre is 6 right of and 6 above the note's point.
    EXPECT_TRUE(IsOverNoteMarker(100, 100, 0, 0, 106, 94));
    // Scrolling by (50, 20) puts the note at (50, 80), hence the centre at (56, 74).
    EXPECT_TRUE(IsOverNoteMarker(100, 100, 50, 20, 56, 74));
    // Six pixels right of the centre is already a miss, as is six below it.
    EXPECT_FALSE(IsOverNoteMarker(100, 100, 0, 0, 112, 94));
    EXPECT_FALSE(IsOverNoteMarker(100, 100, 0, 0, 106, 100));
}

}  // namespace
}  // namespace tarvex
