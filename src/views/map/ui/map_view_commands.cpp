// The map window's own commands and those of its pop-up menus: the plots of a line, a
// segment or the grid, the spectrum of a KVR line, the 3-D window, flags, the symbol size,
// and the rules that grey them.
#include <algorithm>
#include <optional>

#include <wx/app.h>

#include "export/channels/collect_open_documents.h"
#include "export/user_flags.h"
#include "gui/command_ids.h"
#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/document_registry.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "model/ui/survey_document.h"
#include "model/view_state/plot_state.h"
#include "platform/message_box.h"
#include "settings/instrument_file_settings.h"
#include "views/map/flag_placement.h"
#include "views/map/ui/map_view.h"
#include "views/map/ui/metal_method_dlg.h"
#include "views/plots/ui/reading_view.h"

namespace tarvex {

namespace {

int FlagCount(const CTarvex96Doc& doc) { return static_cast<int>(doc.m_aFlagReadings.size()); }

}  // namespace

// Each entry ties a command id to a run handler and, where needed, to an enabled rule, a check
// mark, a label and menu places. The handlers take the view as an argument and capture none, so
// the table holds no pointer to a window.
ViewCommands<CTarvex96View> CTarvex96View::MapCommands() {
    using View = CTarvex96View;
    constexpr WindowKinds kMap = KindsOf(WindowKind::Map);
    // Most commands work on the survey, and do nothing in a window without one.
    auto onDoc = [](void (View::*run)()) {
        // This guard is what lets handlers such as OnPlotLine and OnSetFlag use GetDocument()
        // without testing it. A handler bound without onDoc has to make the test itself, as
        // OnPlotSurface does.
        return [run](View& v) {
            if (v.GetDocument()) (v.*run)();
        };
    };
    // The rule is a plain function pointer, so only lambdas without captures fit here. Without a
    // survey the item is greyed and the rule is not called.
    auto docWhere = [](bool (*rule)(const CTarvex96Doc&)) {
        return [rule](View& v) {
            const CTarvex96Doc* doc = v.GetDocument();
            return doc && rule(*doc);
        };
    };
    // Leaves an item enabled even in a window without a survey, where its run handler then does
    // nothing.
    const auto always = [](View&) { return true; };
    auto profiles = [](int id) { return [id](View& v) { v.OnProfilesCommand(id); }; };
    // Zooming the stacked profiles needs profiles on a grid with an area.
    const auto profilesZoom = [](View& v) {
        const CTarvex96Doc* doc = v.GetDocument();
        bool area = false;
        if (doc && doc->m_pGrid) {
            const TIntRect& b = doc->m_pGrid->GetBounds();
            // Both sides must differ: bounds with left 0, right 10, top 5 and bottom 5 form a
            // line, not an area, and keep zoom greyed. Comparing with != makes the direction of an
            // axis irrelevant.
            area = b.right != b.left && b.top != b.bottom;
        }
        return area && v.m_MapProfiles.PlottedCount() > 0;
    };
    return {
        {cmd::kPlotLine, onDoc(&View::OnPlotLine)},
        {cmd::kPlotSegment, onDoc(&View::OnPlotLine)},
        {cmd::kPlotGrid, onDoc(&View::OnPlotGrid)},
        {cmd::kPlotContours, [](View& v) { v.OnPlotSurface(1); }},
        {cmd::kPlotSurface, [](View& v) { v.OnPlotSurface(0); }},
        {cmd::kPlotSpectrum, onDoc(&View::OnPlotSpectrum),
         docWhere([](const CTarvex96Doc& d) { return d.m_bKvrDatabase != 0; })},
        {cmd::kSetFlag, onDoc(&View::OnSetFlag), always},
        {cmd::kRemoveAllFlags,
         [](View& v) {
             if (CTarvex96Doc* doc = v.GetDocument()) RemoveAllFlags(*doc);
         },
         always},
        {.id = cmd::kStandardPositionSize,
         .run = onDoc(&View::OnStandardPositionSize),
         .enabled = always,
         .checked = [](View&) { return AppInstrumentFileSettings().m_bStandardPositionMark != 0; },
         .places = {{slot::kScale, kMap, "Standard position size", true, false, 220}}},
        {.id = cmd::kConnectFlags,
         .run =
             [](View& v) {
                 // The switch belongs to this view, so only this window is repainted; other maps
                 // of the same survey keep their own setting.
                 v.m_bConnectFlags = !v.m_bConnectFlags;
                 v.Refresh(true);
             },
         .enabled =
             [](View& v) {
                 const CTarvex96Doc* doc = v.GetDocument();
                 // A connection needs two ends, so a single flag leaves the item greyed.
                 return doc && FlagCount(*doc) > 1;
             },
         .checked = [](View& v) { return v.m_bConnectFlags; },
         .places = {{slot::kGpsMap, kMap, "Connect Flags", true, false, 20}}},
        {.id = cmd::kSmoothPosition,
         .run = onDoc(&View::OnSmoothPosition),
         .enabled =
             docWhere([](const CTarvex96Doc& d) { return d.m_bGeographic && !d.m_bSmoothing; }),
         .places = {{slot::kGpsMap, kMap, "&Smooth position", false, false, 10}}},
        {.id = cmd::kAurixSetup,
         .run = onDoc(&View::OnAurixSetup),
         .enabled = docWhere([](const CTarvex96Doc& d) { return d.HoldsAurixData(); }),
         .places = {{slot::kSurveySetupAurix, kMap, "Au&rix", false, false, 10}}},
        // Geographic positions have no grid to set up; the Grid menu's Grid Setting is Survey
        // Setup's.
        {.id = cmd::kGridSetting,
         .run = [](View& v) { v.OnGridSetting(); },
         .enabled = docWhere([](const CTarvex96Doc& d) { return !d.m_bGeographic; }),
         .places = {{slot::kSurveySetupMap, kMap, "&Grid Setting", false, false, 10}}},
        {cmd::kGridSettingOfGrid, [](View& v) { v.OnGridSetting(); }},
        {cmd::kFitInWindow, [](View& v) { v.FitInWindow(); },
         [](View& v) { return v.m_bFitEnabled; }},
        {cmd::kAlwaysFit,
         [](View& v) { v.ToggleAlwaysFit(); },
         {},
         [](View& v) { return v.m_bAlwaysFit; }},
        {cmd::kTrueCoordinates,
         [](View& v) { v.ToggleTrueMapCoords(); },
         {},
         [](View& v) { return v.m_bTrueMapCoords; }},
        {cmd::kProfilesSetup, profiles(cmd::kProfilesSetup)},
        {cmd::kProfilesAll, profiles(cmd::kProfilesAll)},
        {cmd::kProfilesNone, profiles(cmd::kProfilesNone)},
        {cmd::kProfilesZoomIn, profiles(cmd::kProfilesZoomIn), profilesZoom},
        {cmd::kProfilesZoomOut, profiles(cmd::kProfilesZoomOut), profilesZoom},
        {.id = cmd::kEditUndo,
         .run = [](View& v) { v.OnUndo(); },
         .enabled = UndoAvailable,
         .text = UndoLabel,
         .places = {{slot::kEdit, kMap, "&Undo", false, false, 10}}},
    };
}

// ---- plots -------------------------------------------------------------------------------

void CTarvex96View::OnPlotLine() {
    // Serves both the line and the segment command: what gets plotted is the pair of positions
    // that StoreHit kept in the document when the pointer or a pop-up menu last hit something.
    CTarvex96Doc* doc = GetDocument();
    const TPositionArray& positions = *doc->m_pPositionArray;
    const int last = positions.GetLastIndex();
    // The stored hit is an index pair that may no longer match the position array, so both ends
    // are checked first. With a last index of 9, 0 to 9 pass, while -1 or 10 ends the command
    // without a plot.
    if (doc->m_nHitPos < 0 || doc->m_nHitPos > last || doc->m_nHitPos2 < 0 ||
        doc->m_nHitPos2 > last)
        return;
    doc->m_posPlotFirst = positions.GetAt(doc->m_nHitPos);
    doc->m_posPlotSecond = positions.GetAt(doc->m_nHitPos2);
    // The end points and this switch are set before the view is opened, so that it finds them in
    // place. OnPlotGrid sets the same switch to 1, hence the explicit reset.
    PlotState().bPlotWholeGrid = 0;
    doc->OpenReadingView();
}

void CTarvex96View::OnPlotGrid() {
    CTarvex96Doc* doc = GetDocument();
    TGrid& grid = *doc->m_pGrid;
    // A grid without lines has its last index below its first, for example -1 and 0. Leaving here
    // keeps the line array from being asked for lines it does not have.
    if (grid.GetLastLine() < grid.GetFirstLine()) return;
    TLineArray& lines = *grid.GetLines();
    // The whole grid is described by its two extremes: the first position of the first line and
    // the last position of the last line.
    doc->m_posPlotFirst = lines.GetFirstPosition(grid.GetFirstLine());
    doc->m_posPlotSecond = lines.GetLastPosition(grid.GetLastLine());
    PlotState().bPlotWholeGrid = 1;
    doc->OpenReadingView();
}

// Takes the number a line carries, not its index in the grid, and searches for it. A number that
// is not found opens nothing.
void CTarvex96View::OpenLineProfile(int lineNumber) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc || !doc->m_pGrid) return;
    TGrid& grid = *doc->m_pGrid;
    TLineArray& lines = *grid.GetLines();
    // The search runs from the last line down, so where several lines share a number the one with
    // the highest index is plotted.
    for (int line = grid.GetLastLine(); line >= grid.GetFirstLine(); --line) {
        if (lines.GetLineNumber(line) != lineNumber) continue;
        doc->m_posPlotFirst = lines.GetFirstPosition(line);
        doc->m_posPlotSecond = lines.GetLastPosition(line);
        PlotState().bPlotWholeGrid = 0;
        doc->OpenReadingView();
        return;
    }
}

void CTarvex96View::OnPlotSurface(int kind) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    // The command table passes 1 for contours and 0 for the surface. The kind is stored before the
    // branch, so both kinds of plot start with it set.
    PlotState().nSurfaceKind = kind;
    // A survey with line notes goes to the resistivity plot, if one is installed, and never on to
    // the 3-D reading view.
    if (HasLineNotes(*doc)) {
        if (const ResistivityPlot& plot = GetResistivityPlot()) plot(*this, kind);
        return;
    }
    doc->OpenReading3DView();
}

void CTarvex96View::OnPlotSpectrum() {
    CTarvex96Doc* doc = GetDocument();
    OpenSpectrumOfLine(*doc, doc->m_nHitPos, doc->m_nHitPos2, GetCanvas());
}

// ---- flags and symbols ---------------------------------------------------------------------

void CTarvex96View::OnSetFlag() {
    // The hovered position is handled in two ways. In an ordinary survey its own reading is
    // flagged; in the GPS document its time is used to flag the nearest reading of each other
    // collected survey that has readings.
    CTarvex96Doc* doc = GetDocument();
    const MapHover hover = HoverSeenBy(this);
    if (!hover.valid) return;
    int count = 0;
    SurveyDoc* surveys[kMaxCollectedDocuments];
    SurveyDoc* gps = nullptr;
    CollectOpenDocuments(&count, surveys, nullptr, nullptr, &gps);
    if (gps != doc) {
        // A position logged without a reading has nothing to flag.
        if (hover.position.GetReadingIndex() >= 0)
            SetFlag(*doc, hover.position.GetReadingIndex(), 1);
        return;
    }
    // The busy cursor stays until the function returns, so it covers the searches and the redraws.
    wxBusyCursor wait;
    // A GPS document without readings has no clock bias to correct for and counts as 0.
    const double bias = doc->m_pReadingArray ? doc->m_pReadingArray->m_dClockBias : 0.0;
    const double t = hover.position.GetTime();
    for (int i = 0; i < count; ++i) {
        SurveyDoc* other = surveys[i];
        if (other == doc || !other->m_pReadingArray) continue;
        const TReadingArray& readings = *other->m_pReadingArray;
        // Reading times on the GPS document's clock.
        const double shift = readings.m_dClockBias - bias;
        const int reading = NearestReadingByTime(
            readings.GetLastIndex(), t, [&](int r) { return readings.GetTime(r) + shift; });
        if (reading >= 0) SetFlag(*other, reading, 0);
    }
    // The loop skips this document, so its own views are refreshed here, once, after all the flags
    // are set.
    doc->RedrawMapViews();
    doc->RefreshAllViews();
}

// ---- Aurix ----------------------------------------------------------------------------------

bool CTarvex96View::AskAurixMethod(int& method, bool locked) {
    // The method goes in as the initial choice and comes back through the same reference; on
    // Cancel it keeps its value.
    CMetalMethodDlg dialog(GetCanvas(), method, locked);
    if (dialog.ShowModal() != wxID_OK) return false;
    // Reads the choice once more, so that a dialog ended with wxID_OK by other means than its
    // button still delivers the method shown.
    dialog.TransferDataFromWindow();
    method = dialog.m_nMethod;
    return true;
}

void CTarvex96View::OnAurixSetup() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc->m_pReadingArray || !doc->m_pSensorArray) return;
    // A negative method, such as -1, is shown as 0, the readings as loaded.
    int method = std::max(doc->m_nAurixMethod, 0);
    if (!AskAurixMethod(method, doc->m_bAurixMethodSet != 0)) return;
    doc->m_nAurixMethod = method;
    // Every method starts from the readings as loaded: the first use keeps a copy of them.
    if (!doc->m_pReadingSpare || !doc->m_pSensorSpare) {
        // Both copies are made in locals and handed to the document only when both have succeeded,
        // so a failed copy leaves no half-filled pair of spares.
        auto readings = std::make_unique<TReadingArray>();
        auto values = std::make_unique<TSensorArray>();
        if (!doc->m_pReadingArray->CopyTo(*readings) || !doc->m_pSensorArray->CopyTo(*values)) {
            ShowMessage("CANNOT CREATE SPARE READING ARRAY");
            return;
        }
        doc->m_pReadingSpare = std::move(readings);
        doc->m_pSensorSpare = std::move(values);
    } else {
        // Going back to the loaded values first means that choosing method 1 twice does not
        // transform readings already transformed, and that choosing 0 undoes it.
        doc->m_pReadingSpare->CopyTo(*doc->m_pReadingArray);
        doc->m_pSensorSpare->CopyTo(*doc->m_pSensorArray);
    }
    // Method 0 needs no step of its own: the arrays already hold the loaded readings.
    if (method == 1) doc->TransformToMedianDeviation();
    // Profiles take their ranges again and 3-D windows grid again.
    doc->RefreshAllViews();
}

void CTarvex96View::OnStandardPositionSize() {
    // The setting belongs to the application, not to this view or its survey. OnGeometryEdited
    // follows the change although no position has moved.
    AppInstrumentFileSettings().m_bStandardPositionMark =
        !AppInstrumentFileSettings().m_bStandardPositionMark;
    OnGeometryEdited();
}

}  // namespace tarvex
