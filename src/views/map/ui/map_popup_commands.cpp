/*
 * Translates the keys that the pop-up menu model uses into menu ids through one static table.
 * MapPopupCommands hands out the table as a span, and MenuIdOf searches that same span, so a new
 * row serves both the binding of commands and the look-up of ids.
 */
#include "views/map/ui/map_popup_commands.h"

#include "gui/command_ids.h"

namespace tarvex {

using O = CommandOwner;

// The span refers to a function-local static array, so it stays valid after the call and callers
// may keep it. The array is set up on the first call.
std::span<const PopupCommand> MapPopupCommands() {
    // A key and its id often share a name, but not in every row: kMapPlotLine goes with
    // cmd::kPlotLine, kMapGridSetting with cmd::kGridSettingOfGrid and kMapExport with
    // cmd::kFileExport. The pairing therefore has to be written out here. Row order does not
    // matter to MenuIdOf as long as no key appears twice.
    static const PopupCommand commands[] = {
        {kEditReverseLineDirection, cmd::kEditReverseLineDirection, O::MapView},
        {kEditDeleteLine, cmd::kEditDeleteLine, O::MapView},
        {kEditRotateLine, cmd::kEditRotateLine, O::MapView},
        {kEditMovePositionTo, cmd::kEditMovePositionTo, O::MapView},
        {kEditDeletePosition, cmd::kEditDeletePosition, O::MapView},
        {kEditReverseLineY, cmd::kEditReverseLineY, O::MapView},
        {kEditReverseLineX, cmd::kEditReverseLineX, O::MapView},
        {kEditReverseLineXY, cmd::kEditReverseLineXY, O::MapView},
        {kEditDeviateLineX, cmd::kEditDeviateLineX, O::MapView},
        {kEditDeviateLineY, cmd::kEditDeviateLineY, O::MapView},
        {kEditRotateGrid, cmd::kEditRotateGrid, O::MapView},
        {kEditReverseAllX, cmd::kEditReverseAllX, O::MapView},
        {kEditReverseAllXY, cmd::kEditReverseAllXY, O::MapView},
        {kEditReverseAllY, cmd::kEditReverseAllY, O::MapView},
        {kEditReverseEvenXY, cmd::kEditReverseEvenXY, O::MapView},
        {kEditReverseEvenY, cmd::kEditReverseEvenY, O::MapView},
        {kEditReverseEvenX, cmd::kEditReverseEvenX, O::MapView},
        {kEditReverseOddXY, cmd::kEditReverseOddXY, O::MapView},
        {kEditReverseOddY, cmd::kEditReverseOddY, O::MapView},
        {kEditReverseOddX, cmd::kEditReverseOddX, O::MapView},
        {kEditShiftGrid, cmd::kEditShiftGrid, O::MapView},
        {kEditShiftLine, cmd::kEditShiftLine, O::MapView},
        {kEditShiftSegment, cmd::kEditShiftSegment, O::MapView},
        {kEditReverseSegmentXY, cmd::kEditReverseSegmentXY, O::MapView},
        {kEditReverseSegmentY, cmd::kEditReverseSegmentY, O::MapView},
        {kEditReverseSegmentX, cmd::kEditReverseSegmentX, O::MapView},
        {kEditDeviateSegmentX, cmd::kEditDeviateSegmentX, O::MapView},
        {kEditDeviateSegmentY, cmd::kEditDeviateSegmentY, O::MapView},
        {kEditRotateSegment, cmd::kEditRotateSegment, O::MapView},
        {kEditDeleteSegment, cmd::kEditDeleteSegment, O::MapView},
        {kEditShiftPosition, cmd::kEditShiftPosition, O::MapView},
        {kEditShiftSelectedPositions, cmd::kEditShiftSelectedPositions, O::MapView},
        {kEditShiftSelectedSegments, cmd::kEditShiftSelectedSegments, O::MapView},
        {kEditReverseSelectedSegments, cmd::kEditReverseSelectedSegments, O::MapView},
        {kEditReverseShiftSelectedSegments, cmd::kEditReverseShiftSelectedSegments, O::MapView},
        {kEditDeleteSelectedPositions, cmd::kEditDeleteSelectedPositions, O::MapView},
        {kEditReverseSelectedPositions, cmd::kEditReverseSelectedPositions, O::MapView},
        {kEditReverseShiftSelectedPositions, cmd::kEditReverseShiftSelectedPositions, O::MapView},
        {kEditDeleteSelectedSegments, cmd::kEditDeleteSelectedSegments, O::MapView},
        {kEditLineUpSelected, cmd::kEditLineUpSelected, O::MapView},
        {kMapPlotLine, cmd::kPlotLine, O::MapView},
        {kMapPlotSegment, cmd::kPlotSegment, O::MapView},
        {kMapPlotGrid, cmd::kPlotGrid, O::MapView},
        {kMapPlotContours, cmd::kPlotContours, O::MapView},
        {kMapPlotSurface, cmd::kPlotSurface, O::MapView},
        {kMapPlotSpectrum, cmd::kPlotSpectrum, O::MapView},
        {kMapPseudosection, cmd::kPseudosection, O::MapView},
        {kMapSetFlag, cmd::kSetFlag, O::MapView},
        {kMapRemoveAllFlags, cmd::kRemoveAllFlags, O::MapView},
        {kMapGridSetting, cmd::kGridSettingOfGrid, O::MapView},
        {kMapExport, cmd::kFileExport, O::MapView},
        {kMapLineLayback, cmd::kLineLayback, O::MapView},
        {kMapProfilesSetup, cmd::kProfilesSetup, O::MapView},
        {kMapProfilesAll, cmd::kProfilesAll, O::MapView},
        {kMapProfilesNone, cmd::kProfilesNone, O::MapView},
        {kMapProfilesZoomIn, cmd::kProfilesZoomIn, O::MapView},
        {kMapProfilesZoomOut, cmd::kProfilesZoomOut, O::MapView},
    };
    return commands;
}

// Walks the table from the top and returns the id of the first row with the key, so a second row
// for the same key would never be reached. For example, kMapExport passes over the edit and plot
// rows and gives cmd::kFileExport.
int MenuIdOf(MapCommand key) {
    for (const PopupCommand& c : MapPopupCommands())
        if (c.key == key) return c.id;
    // A key without a row ends here too, so 0 must not be the id of a real command in the table.
    return 0;
}

}  // namespace tarvex
