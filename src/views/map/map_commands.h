// The commands of the plan map's pop-up menus, as the headless code names them. The pop-up
// model and the geometry edits speak of a command by its key here; the shell's command
// table gives each key its menu id and who answers it, so the numbers live in one place
// and the core never sees a window id.
#pragma once

namespace tarvex {

enum MapCommand : int {
    kNoMapCommand = 0,  // separators and sub-menus

    // The geometry edits, in the order of their old command numbers.
    kEditReverseLineDirection,  // on no menu
    kEditDeleteLine,
    kEditRotateLine,
    kEditMovePositionTo,
    kEditDeletePosition,
    kEditReverseLineY,
    kEditReverseLineX,
    kEditReverseLineXY,
    kEditDeviateLineX,
    kEditDeviateLineY,
    kEditRotateGrid,
    kEditReverseAllX,
    kEditReverseAllXY,
    kEditReverseAllY,
    kEditReverseEvenXY,
    kEditReverseEvenY,
    kEditReverseEvenX,
    kEditReverseOddXY,
    kEditReverseOddY,
    kEditReverseOddX,
    kEditShiftGrid,
    kEditShiftLine,
    kEditShiftSegment,
    kEditReverseSegmentXY,
    kEditReverseSegmentY,
    kEditReverseSegmentX,
    kEditDeviateSegmentX,
    kEditDeviateSegmentY,
    kEditRotateSegment,
    kEditDeleteSegment,
    kEditShiftPosition,
    kEditShiftSelectedPositions,
    kEditShiftSelectedSegments,
    kEditReverseSelectedSegments,
    kEditReverseShiftSelectedSegments,
    kEditDeleteSelectedPositions,
    kEditReverseSelectedPositions,
    kEditReverseShiftSelectedPositions,
    kEditDeleteSelectedSegments,
    kEditLineUpSelected,

    // The plots of a line, a segment or the grid.
    kMapPlotLine,
    kMapPlotSegment,
    kMapPlotGrid,
    kMapPlotContours,
    kMapPlotSurface,
    kMapPlotSpectrum,
    kMapPseudosection,
    // Flags, the grid's setting and export, a line's layback.
    kMapSetFlag,
    kMapRemoveAllFlags,
    kMapGridSetting,
    kMapExport,
    kMapLineLayback,
    // The stacked profiles drawn over the map.
    kMapProfilesSetup,
    kMapProfilesAll,
    kMapProfilesNone,
    kMapProfilesZoomIn,
    kMapProfilesZoomOut,

    kMapCommandEnd  // one past the last key
};

}  // namespace tarvex
