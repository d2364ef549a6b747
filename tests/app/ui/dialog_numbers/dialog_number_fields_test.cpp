// The dialogs that take numbers, one table row per field with the range the field takes:
// each bound is taken, just outside it, empty and non-numeric text are refused with a
// message that names the field, and a refused OK leaves the dialog open with what it held.
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/wizard.h>

#include "export/column_export/column_header.h"
#include "export/ui/interpex_export_dlg.h"
#include "export/ui/line_geometry_dlg.h"
#include "export/ui/sensor_definition_dlg.h"
#include "import/ui/surfer_adv_dlg.h"
#include "import/ui/surfer_import_dlg.h"
#include "instruments/ui/ascii_download_dlg.h"
#include "instruments/ui/force_qlx_channels_dlg.h"
#include "instruments/ui/t410_dialogs.h"
#include "instruments/ui/t450_data_dlg.h"
#include "kvr/ui/kvr_modify_line_num_dlg.h"
#include "kvr/ui/kvr_tulven_dlg.h"
#include "kvr/ui/kvr_vintar_dlg.h"
#include "model/document/doc_ui.h"
#include "model/ui/grid_setting_dialog.h"
#include "model/ui/line_layback_dlg.h"
#include "model/ui/spectra_model_dlg.h"
#include "number_dialog_fixture.h"
#include "positioning/gps_babel/babel_run.h"
#include "positioning/gps_babel/babel_time_zone.h"
#include "positioning/gps_routes/survey_plan.h"
#include "positioning/ui/diurnal_setup_dlg.h"
#include "positioning/ui/gps_babel_wizard.h"
#include "positioning/ui/gps_base_wizard.h"
#include "positioning/ui/gps_correction_dlg.h"
#include "positioning/ui/gps_offset_dlg.h"
#include "positioning/ui/gps_survey_wizard.h"
#include "processing/filters/despike_setup.h"
#include "processing/ui/despike_dlg.h"
#include "processing/ui/destripe_wizard.h"
#include "settings/additional_shift.h"
#include "settings/settings.h"
#include "support/export/survey_builder.h"
#include "support/filter_test_document.h"
#include "support/fresh_app_state.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "support/ui/control_events.h"
#include "views/map/ui/edit_value_dlgs.h"
#include "views/map/ui/map_offset_dlg.h"
#include "views/map/ui/smooth_dlg.h"
#include "views/plots/ui/dc_shift_dlg.h"
#include "views/plots/ui/field_vert_scale.h"
#include "views/plots/ui/scale_data_channel_dlg.h"
#include "views/plots/ui/set_freq_dlg.h"
#include "views/plots/ui/set_grids_dlg.h"
#include "views/plots/ui/shaded_dlg.h"
#include "views/plots/ui/spectrum_dlg.h"

namespace tarvex {
namespace {

using test::NumberDialog;
using test::NumberField;
using test::Takes;

// The edit fields' limits of the map's geometry edits, in metres.
constexpr double kMetres = 10737418.0;
// Fields kept in single precision take no more than it holds.
constexpr double kFloatMax = std::numeric_limits<float>::max();

using test::DialogNumberFields;
using test::Held;
using test::LeftPage;
using test::TryPage;

// Each case gives its name, the rows of fields, the button that takes the values and a reader of
// what the dialog holds. A row has the field's label, the kind of number it takes and, for the
// kinds that need them, the low and high bounds. HeldBy lets the reader work on the concrete
// dialog type where a plain function would get a wxDialog.
TEST_F(DialogNumberFields, PlotDialogs) {
    // Both widths start above 0, and the ends of their range stay usable in single precision,
    // where the largest value is about 3.4e38. The counts are whole numbers, so 2 and 300 are
    // taken while a fraction between them is not.
    Try(new CSetGrids(nullptr), {"Set Grids",
                                 {{"Width X", Takes::Range, 1e-38, 1e38},
                                  {"Width Y", Takes::Range, 1e-38, 1e38},
                                  {"No. of Grid Points X", Takes::WholeRange, 2, 300},
                                  {"No. of Grid Points Y", Takes::WholeRange, 2, 300}},
                                 wxID_OK,
                                 HeldBy<CSetGrids>([](CSetGrids& d) {
                                     return Held(d.m_fWidthX, d.m_fWidthY, d.m_nPointsX,
                                                 d.m_nPointsY);
                                 })});

    auto* freq = new CSetFreqDlg(nullptr);
    // Each end limits the other, so both are set before the rows are tried. With From at 0, To
    // must be above 0; with To at 0.5, From must stay under it. A Range takes both of its ends, so
    // From's row stops at 0.499 instead of at 0.5, which would equal To.
    freq->m_fFreqMax = 0.5f;
    freq->m_fFreqMin = 0.0f;
    Try(freq,
        {"Set Frequency Range",
         // From must stay below To (0.5 here): equal ends would leave nothing to draw.
         {{"To", Takes::AboveLow, 0, 0.5}, {"Display Frequency: From", Takes::Range, 0, 0.499}},
         wxID_OK,
         HeldBy<CSetFreqDlg>([](CSetFreqDlg& d) { return Held(d.m_fFreqMax, d.m_fFreqMin); })});

    // Five low-frequency points are the fewest taken. The tail length starts at 0.01, so a tail of
    // 0 percent is refused while a full 100 is taken.
    Try(new CSpectraModelDlg(nullptr),
        {"Spectrum model parameters",
         {{"Number of low freq. points", Takes::WholeRange, 5, 100000},
          {"Tail lenght, %", Takes::Range, 0.01, 100}},
         wxID_OK,
         HeldBy<CSpectraModelDlg>(
             [](CSpectraModelDlg& d) { return Held(d.m_nLowFreqPoints, d.m_dTailLength); })});

    // The marks' From runs up to their To, as the shown frequencies' From does up to theirs.
    auto* spectrum = new CSpectrumDlg(nullptr, {"Sensor 1"});
    // These values give the rows their bounds. From may go from the lowest mark, 10, to the To in
    // force, 100, and To from the From in force, 10, to the highest mark, 100. Equal marks are
    // taken, unlike equal frequencies.
    spectrum->m_nMinMark = spectrum->m_nFrom = 10;
    spectrum->m_nMaxMark = spectrum->m_nTo = 100;
    spectrum->m_fFreqMax = 0.5f;
    Try(spectrum, {"One-dimensional Spectral Display Setup",
                   {{"Range of Fiducial: To", Takes::WholeRange, 10, 100},
                    {"Range of Fiducial: From", Takes::WholeRange, 10, 100},
                    // The shown frequencies' From stays below their To (0.5 here).
                    {"Display Frequency: To", Takes::AboveLow, 0, 0.5},
                    {"Display Frequency: From", Takes::Range, 0, 0.499}},
                   wxID_OK,
                   HeldBy<CSpectrumDlg>([](CSpectrumDlg& d) {
                       // All four ends are held together: a refused To must not let a new From
                       // through, nor the other way round.
                       return Held(d.m_nFrom, d.m_nTo, d.m_fFreqMin, d.m_fFreqMax);
                   })});

    // The number of colours is asked where the colours are equalized.
    auto* scale = new CFieldVertScale(nullptr);
    scale->m_bEqualize = 1;
    Try(scale, {"Set Vertical Scaling",
                {{"Maximum field", Takes::Range, -kFloatMax, kFloatMax},
                 {"Minimum field", Takes::Range, -kFloatMax, kFloatMax},
                 {"Colors", Takes::WholeRange, 1, 198}},
                wxID_OK,
                HeldBy<CFieldVertScale>([](CFieldVertScale& d) {
                    return Held(d.m_fMaxField, d.m_fMinField, d.m_nColours);
                })});

    auto* shaded = new CShadedDlg(nullptr);
    // The relief is switched on before the dialog is tried, since the sun's position and the data
    // scale matter only with it. The azimuth takes both 0 and 360, though they are the same
    // direction.
    shaded->m_bShaded = 1;
    Try(shaded, {"Shaded Relief parameters",
                 {{"Sun azimuth", Takes::Range, 0, 360},
                  {"Elevation", Takes::Range, 0, 90},
                  {"Data scale", Takes::Number}},
                 wxID_OK,
                 HeldBy<CShadedDlg>([](CShadedDlg& d) {
                     return Held(d.m_dAzimuth, d.m_dElevation, d.m_dScale);
                 })});
}

TEST_F(DialogNumberFields, MapDialogs) {
    // The same limits as for a cell of the table of individual laybacks: 0 is a good layback, a
    // negative one is not.
    Try(new CLineLaybackDlg(nullptr),
        {"Line layback",
         {{"Line layback (meters)", Takes::Range, 0, 1e37}},
         wxID_OK,
         HeldBy<CLineLaybackDlg>([](CLineLaybackDlg& d) { return Held(d.m_dLayback); })});

    Try(new CShiftDlg(nullptr, "Line Shift", "Shift line by:", false),
        {"Line Shift",
         {{"X", Takes::Range, -kMetres, kMetres}, {"Y", Takes::Range, -kMetres, kMetres}},
         wxID_OK,
         HeldBy<CShiftDlg>([](CShiftDlg& d) { return Held(d.m_dX, d.m_dY); })});

    // The last argument makes the shift geographic, and its limits change from metres to degrees.
    // Both axes take up to 180, so a Y of 100 is good here: it is a shift, not a latitude.
    Try(new CShiftDlg(nullptr, "Shift grid", "Shift grid by:", true),
        {"Shift grid (geographic)",
         {{"X", Takes::Range, -180, 180}, {"Y", Takes::Range, -180, 180}},
         wxID_OK,
         HeldBy<CShiftDlg>([](CShiftDlg& d) { return Held(d.m_dX, d.m_dY); })});

    Try(new CDeviateXDialog(nullptr, "Line Deviation in X Direction", "Deviation:"),
        {"Line Deviation in X Direction",
         {{"Deviation", Takes::Range, -kMetres, kMetres}},
         wxID_OK,
         HeldBy<CDeviateXDialog>([](CDeviateXDialog& d) { return Held(d.m_dValue); })});

    // The angle takes one full turn either way, both ends included. The origin keeps to the limits
    // of the other geometry edits.
    Try(new CRotateDlg(nullptr, "Rotate", 0, 0, 0),
        {"Rotate",
         {{"Rotation angle (in degree)", Takes::Range, -360, 360},
          {"Rotation origin  X", Takes::Range, -kMetres, kMetres},
          {"Rotation origin  Y", Takes::Range, -kMetres, kMetres}},
         wxID_OK,
         HeldBy<CRotateDlg>([](CRotateDlg& d) { return Held(d.m_dAngle, d.m_dX, d.m_dY); })});

    Try(new CMoveToDlg(nullptr, "Move", "1", "2", 1, 2, false),
        {"Move Position",
         {{"X", Takes::Range, -kMetres, kMetres}, {"Y", Takes::Range, -kMetres, kMetres}},
         wxID_OK,
         HeldBy<CMoveToDlg>([](CMoveToDlg& d) { return Held(d.m_dX, d.m_dY); })});

    auto* orientation = new CGridSetting(nullptr);
    // OK looks at the whole dialog, so the fields not being tried need good values of their own.
    // Both spacings start inside 0.01 to 100000; a spacing left at 0 would be refused and hide the
    // answer for the field under test.
    orientation->m_nOrientation = 0;
    orientation->m_dLineSpacing = 5;
    orientation->m_dMarkSpacing = 20;
    // Called once the members are set, so that the dialog is made ready with these values and not
    // with its defaults.
    orientation->PrepareToShow();
    Try(orientation, {"Grid Orientation",
                      {{"Line spacing", Takes::Range, 0.01, 100000},
                       {"Mark spacing", Takes::Range, 0.01, 100000},
                       {"X", Takes::Range, -1000000, 1000000},
                       {"Y", Takes::Range, -1000000, 1000000}},
                      CGridSetting::kOkId,
                      HeldBy<CGridSetting>([](CGridSetting& d) {
                          return Held(d.m_nOrientation, d.m_dLineSpacing, d.m_dMarkSpacing,
                                      d.m_dXOrigin, d.m_dYOrigin);
                      })});

    // The jump must be greater than 0.5: 0.5 itself is refused and 1e8 is taken. The two spline
    // parameters take both of their ends.
    Try(new CSetLineSmooth(nullptr, "Line 1"),
        {"Smooth parameters",
         {{"Spline smooth I parameter", Takes::Range, -20, 20},
          {"Jump, m", Takes::AboveLow, 0.5, 1e8},
          {"Spline smooth II parameter", Takes::Range, -20, 20}},
         wxID_OK,
         HeldBy<CSetLineSmooth>([](CSetLineSmooth& d) {
             return Held(d.m_dParameterI, d.m_dJump, d.m_dParameterII);
         })});

    Try(new CSetParameterDlg(nullptr),
        {"Set parameter fo all lines",
         {{"Parameter", Takes::Range, -20, 20}},
         wxID_OK,
         HeldBy<CSetParameterDlg>([](CSetParameterDlg& d) { return Held(d.m_dParameter); })});
    // The same dialog and the same field, but the second argument turns it into a jump. The limits
    // change with it: -20 was good above and is refused here, while 1000 was refused above and is
    // good here.
    Try(new CSetParameterDlg(nullptr, true),
        {"Set parameter fo all lines: jump",
         {{"Parameter", Takes::AboveLow, 0.5, 1e8}},
         wxID_OK,
         HeldBy<CSetParameterDlg>([](CSetParameterDlg& d) { return Held(d.m_dParameter); })});
}

TEST_F(DialogNumberFields, PositioningDialogs) {
    // A reference to the program's own settings, so the sensor listed further down is seen by the
    // dialog that is built from them.
    PositioningSettings& settings = AppPositioningSettings();
    // Either side needs at least two points, so 0 and 1 are refused. The clock bias may have
    // either sign.
    Try(new CGpsOffsetDlg(nullptr, settings),
        {"GPS offset",
         {{"GPS clock bias (in secs)", Takes::Range, -1e12, 1e12},
          {"Points to look backward", Takes::WholeRange, 2, 9999},
          {"Points to look forward", Takes::WholeRange, 2, 9999}},
         wxID_OK,
         HeldBy<CGpsOffsetDlg>([](CGpsOffsetDlg& d) {
             return Held(d.m_dClockBias, d.m_nLookBack, d.m_nLookForward);
         })});

    // With no offset listed, OK asks whether to leave without one.
    TAdditionalShift sensor;
    // snprintf keeps to the size of the array and ends the text with a null character, whatever
    // the length of the name.
    std::snprintf(sensor.m_szName, sizeof sensor.m_szName, "%s", "Sensor");
    // The list is replaced, not added to, so the dialog has exactly one sensor to offer.
    settings.g_aAdditionalShifts = {sensor};
    Try(new CMultPositionsDlg(nullptr, settings),
        {"Multiple offsets",
         {{"X", Takes::Range, -1e12, 1e12},
          {"Y", Takes::Range, -1e12, 1e12},
          {"Z", Takes::Range, -1e12, 1e12},
          {"Dragging distance, m", Takes::Range, -1e12, 1e12}},
         wxID_OK,
         HeldBy<CMultPositionsDlg>(
             [](CMultPositionsDlg& d) { return Held(d.m_dX, d.m_dY, d.m_dZ); })});

    // The second argument chooses which biases the dialog asks for: both here, only the clock's in
    // the two cases below. The clock's range is not symmetric: 214748364.8 is taken, but
    // -214748364.8 is refused because the low end is -214748364.7.
    Try(new CDiurnalSetupDlg(nullptr, CDiurnalSetupDlg::kDiurnalSetup),
        {"Diurnal Setup",
         {{"Bias to add to diurnal magnetic values", Takes::Range, -115000, 115000},
          {"Bias to add to diurnal clock", Takes::Range, -214748364.7, 214748364.8}},
         wxID_OK,
         HeldBy<CDiurnalSetupDlg>(
             [](CDiurnalSetupDlg& d) { return Held(d.m_dDiurnalBias, d.m_dTimeBias); })});
    Try(new CDiurnalSetupDlg(nullptr, CDiurnalSetupDlg::kReadingsTimeOffset),
        {"Readings time offset",
         {{"Time bias to add to readings clock", Takes::Range, -214748364.7, 214748364.8}},
         wxID_OK,
         HeldBy<CDiurnalSetupDlg>([](CDiurnalSetupDlg& d) { return Held(d.m_dTimeBias); })});
    // The readings' and the positions' offsets go into the same member, so both cases read
    // m_dTimeBias; only the label differs.
    Try(new CDiurnalSetupDlg(nullptr, CDiurnalSetupDlg::kPositionsTimeOffset),
        {"Positions time offset",
         {{"Time bias to add to positions clock", Takes::Range, -214748364.7, 214748364.8}},
         wxID_OK,
         HeldBy<CDiurnalSetupDlg>([](CDiurnalSetupDlg& d) { return Held(d.m_dTimeBias); })});

    GpsCorrectionRequest request;
    request.fileName = "track.corr";
    // The bounds are those of an int. 2147483647 is taken, while 2147483648 has to be refused and
    // not wrap round to a negative number.
    Try(new CGpsCorreDlg(nullptr, request),
        {"GPS correction",
         {{"Time diff. Local->GPS (hours)", Takes::WholeRange, INT_MIN, INT_MAX},
          {"Time diff: Local->UTC  (sec)", Takes::WholeRange, INT_MIN, INT_MAX}},
         wxID_OK,
         HeldBy<CGpsCorreDlg>([](CGpsCorreDlg& d) { return Held(d.m_nHours, d.m_nSeconds); })});
}

TEST_F(DialogNumberFields, ProcessingAndExportDialogs) {
    // Nine equal readings hold no spike, so the data play no part in what the dialog takes.
    test::FilterTestDocument doc(test::Storage::Memory, {std::vector<double>(9, 10000.0)});
    DespikeSetup setup(&doc, 5000.0, 3, 0, 0);
    // The values are taken by Close here, and they go into the setup that the dialog was given.
    // That is why the reader looks at the setup and not at the dialog.
    Try(new CDespikeDlg(nullptr, setup),
        {"Despike Setup",
         {{"Peak Threshold", Takes::Range, 0, kMostPeakThreshold},
          {"Maximum Spike Readings", Takes::WholeRange, 1, 1000}},
         CDespikeDlg::ID_CLOSE,
         [&setup](wxDialog&) { return Held(setup.threshold(), setup.maxSpikeReadings()); }});

    // Apply keeps the dialog open; a taken value is applied and undone again where it can be. A
    // scale of 0 cannot be undone, so it is applied only after the user has said to go on.
    test::FilterTestDocument flagged(test::Storage::Memory, {std::vector<double>(5, 10000.0)});
    // Two flags are set because the shift works on the readings between a pair of them. They are
    // counted from 0 here and from 1 in the dialog's text, so 0 and 1 are its flags 1 and 2.
    flagged.survey.readings->SetUserFlag(1, 0);
    flagged.survey.readings->SetUserFlag(3, 1);
    // An offset of 0 and a scale of 1 leave the readings as they are. The reader below also takes
    // the undo depth, so a refused Apply that still left an undo step would show.
    ChannelShift shift(&flagged, {1}, 0.0, 1.0);
    Try(new CDCShiftDlg(nullptr, shift, {"Sensor 1"}),
        {"Linear transformation between flags 1 & 2",
         {{"Data offset between flags (add)", Takes::Number},
          {"Data scale between flags (multiply)", Takes::NumberAskingAtZero}},
         CDCShiftDlg::ID_APPLY,
         [&shift](wxDialog&) { return Held(shift.offset, shift.scale, shift.depth()); },
         [&shift, &flagged, applied = flagged.refreshes](wxDialog&) mutable {
             // Since Apply leaves the dialog open, a taken value is known by the document's
             // refresh count. No new refresh since the last one noted means that the value was
             // refused.
             if (flagged.refreshes == applied) return false;
             // A scale of 0 leaves nothing to undo, so the depth is looked at before Undo is
             // called.
             if (shift.depth() > 0) shift.Undo();
             // Noted after Undo, so that a refresh caused by undoing is not mistaken for the next
             // value being applied. The count lives in the function itself, which is why it is
             // mutable.
             applied = flagged.refreshes;
             return true;
         }});

    // The scale is a plain number here, without the question at 0 that the shift between flags
    // asks.
    Try(new CScaleDataChannelDlg(nullptr, {"Sensor 1", "Sensor 2"}, 1),
        {"Scale data channel",
         {{"Scale", Takes::Number}, {"Bias", Takes::Number}},
         wxID_OK,
         HeldBy<CScaleDataChannelDlg>(
             [](CScaleDataChannelDlg& d) { return Held(d.scale(), d.bias()); })});

    auto* geometry = new CLineGeometry(nullptr, "Add geometry parameters");
    // The line number is tried too, so its field is switched on. P and C must be greater than 0
    // and start at 1: left at 0, they would have OK refused whichever field was being tried.
    geometry->m_bShowLine = 1;
    geometry->m_dP = geometry->m_dC = 1;
    Try(geometry, {"Line geometry",
                   {{"Operator offset F, m", Takes::Range, 0, 10000000},
                    {"P, m", Takes::AboveLow, 0, 10000000},
                    {"S, m", Takes::Range, 0, 10000000},
                    {"C, m", Takes::AboveLow, 0, 10000000},
                    {"Line #", Takes::WholeRange, 0, 10000}},
                   wxID_OK,
                   HeldBy<CLineGeometry>([](CLineGeometry& d) {
                       return Held(d.m_dF, d.m_dP, d.m_dS, d.m_dC, d.m_nLine);
                   })});

    // "SAVE SETTING" takes the values into the program's export settings; a separation no
    // dialog would store marks them untaken.
    ExportDefaults& stored = AppSettings().exportDefaults;
    stored.g_dExportSensorSeparation = -1;
    test::SurveyBuilder survey;
    SensorDefinitionSetup sensors;
    // The mask of allowed columns is worked out for the same layout as the sensor type. The two
    // have to be changed together.
    sensors.settings.m_nSensorType = 4;
    sensors.settings.m_nAllowedMask = AllowedColumnsForLayout(4);
    sensors.fileName = "survey.dat";
    Try(new CSensorDefinition(nullptr, survey.doc, sensors),
        {"Export Setting",
         {{"Bias value for magnetics", Takes::Range, -115000, 115000},
          {"Sensor separation", Takes::Range, 0.01, 1000000}},
         CSensorDefinition::kIdSaveSetting,
         [&stored](wxDialog&) {
             return Held(stored.g_dExportBias, stored.g_dExportSensorSeparation);
         },
         [&stored](wxDialog&) {
             // -1 is below the field's lowest value, 0.01, so it can only be the mark put there by
             // the test. Any other number means that the button stored the values. The mark is
             // then set again, or the next refused value would look like a taken one.
             if (stored.g_dExportSensorSeparation == -1) return false;
             stored.g_dExportSensorSeparation = -1;
             return true;
         }});

    // No reader is given, so this case tries what is taken and refused but compares no held
    // values.
    Try(new CInterpexExportDlg(nullptr),
        {"Interpex export",
         {{"Azimuth", Takes::Range, 0, 360}, {"Spacing", Takes::Number}, {"Left", Takes::Number}},
         wxID_OK,
         nullptr});
}

TEST_F(DialogNumberFields, ImportDialogs) {
    test::TempDir dir;
    // Written once and used by both dialogs below. The names X, Y and MAG give the import two
    // position columns and one data channel. The directory is declared first, so it outlives the
    // use of the file.
    const std::string file = dir.Write("columns.dat", "X Y MAG\n1 2 48000\n3 4 48001\n").string();

    auto* columns = new CSurferImportDlg(nullptr);
    // The names have to be read before the dialog is tried, because its column choices come from
    // them. If reading fails, the test stops here instead of trying a dialog with no columns.
    ASSERT_EQ(columns->ReadColumnNames(file), 1);
    Try(columns, {"Data file definition",
                  {{"Split distance", Takes::Range, 0, CSurferImportDlg::kMaxSplitDistance}},
                  wxID_OK,
                  HeldBy<CSurferImportDlg>([](CSurferImportDlg& d) {
                      // The chosen columns and the number of channels are held along with the
                      // distance: a refused distance must not let the rest of the choice through.
                      return Held(d.m_dSplitDistance, d.m_iXColumn, d.m_iYColumn,
                                  d.m_astrChannels.size());
                  })});

    auto* advanced = new CSurferAdvDlg(nullptr);
    advanced->m_strPath = file;
    // Header lines are whole and may be 0, for a file that starts with its data. The scales have
    // no bounds. The separator is not a number field but is held too, so that a refused OK cannot
    // change it unseen.
    Try(advanced, {"Advanced import",
                   {{"Number of header lines", Takes::WholeRange, 0, 1000000},
                    {"Scale factor for X position", Takes::Number},
                    {"Scale factor for Y position", Takes::Number},
                    {"Scale factor for data", Takes::Number}},
                   wxID_OK,
                   HeldBy<CSurferAdvDlg>([](CSurferAdvDlg& d) {
                       const SurferAdvancedValues& v = d.m_values;
                       return Held(v.headerLines, v.scaleX, v.scaleY, v.scaleData, v.separator);
                   })});
}

TEST_F(DialogNumberFields, InstrumentDialogs) {
    // The year is asked when a T-410 file is opened; it stays 0 until OK takes one.
    auto* year = new C410InfoAsk(nullptr);
    year->m_nSurveyType = 0;
    year->m_nYear = 0;
    Try(year, {"410 Survey Information",
               {{"Which year was the survey started  (full year, i.e 2000)?", Takes::WholeRange,
                 C410InfoAsk::kFirstYear, C410InfoAsk::kLastYear}},
               C410InfoAsk::kIdOk,
               HeldBy<C410InfoAsk>([](C410InfoAsk& d) { return Held(d.m_nYear, d.m_nSurveyType); }),
               [](wxDialog& d) {
                   auto& asked = dynamic_cast<C410InfoAsk&>(d);
                   // 0 lies outside the years the field takes, so it serves as the mark for no
                   // year taken yet. It is set again after each taken year; otherwise the
                   // following refused one would count as taken.
                   if (asked.m_nYear == 0) return false;
                   asked.m_nYear = 0;
                   return true;
               }});

    // A T-450 log of a gradiometer survey: the separation of its sensors is asked with the way
    // to load it.
    T450LoadSelection gradiometer;
    gradiometer.m_nDetectedMode = 0;
    gradiometer.m_nGpsStatus = 1;
    gradiometer.m_bGradiometer = 1;
    // The starting separation is one that a refused entry must leave in place. It differs from 0,
    // so a value lost to a failed conversion would show.
    gradiometer.m_dSeparation = 1.5;
    Try(new CT450DataDlg(nullptr, gradiometer), {"T-450 load selection",
                                                 {{"Gradiometer separation", Takes::Number}},
                                                 wxID_OK,
                                                 HeldBy<CT450DataDlg>([](CT450DataDlg& d) {
                                                     // The way to load is held next to the separation,
                                                     // since the same OK takes both.
                                                     return Held(d.m_model.m_dSeparation,
                                                                 d.m_model.m_nLoadIndex);
                                                 })});

    test::TempDir dir;
    auto* download = new CAsciiDataDownloadDlg(nullptr);
    // The dialog is given a file name inside the temporary directory, so that a missing name is no
    // second reason to refuse OK.
    download->m_strFileName = (dir.path() / "download.stn").string();
    Try(download, {"Download T-420 or ASCII / STN data",
                   {{"Download time out, s", Takes::WholeRange, 0, 1000}},
                   wxID_OK,
                   HeldBy<CAsciiDataDownloadDlg>(
                       [](CAsciiDataDownloadDlg& d) { return Held(d.m_nTimeout); })});

    auto* qlx = new CForceQLXChannelsDlg(nullptr);
    // The channel number starts inside its range of 0 to 10. The force flag is held with it, so a
    // refused number must not switch the forcing on.
    qlx->m_nChannels = 4;
    Try(qlx, {"Force QLX channels",
              {{"Force QLX channel number", Takes::WholeRange, 0, 10}},
              wxID_OK,
              HeldBy<CForceQLXChannelsDlg>(
                  [](CForceQLXChannelsDlg& d) { return Held(d.m_nChannels, d.m_bForce); })});
}

TEST_F(DialogNumberFields, DestripeWizardPages) {
    DestripeSetup setup;
    // Smoothing is switched on in the setup before the wizard is built from it, because its page
    // is tried as well.
    setup.smooth = true;
    auto* wizard = new CDestripeDlg(nullptr, setup);
    // One wizard serves both pages below, so it is owned here for the whole test.
    std::unique_ptr<CDestripeDlg, void (*)(CDestripeDlg*)> owned(
        wizard, [](CDestripeDlg* d) { d->Destroy(); });
    // Both pages write into one setup, so one reader serves them both. It reads every number of
    // either page: a value refused on one must not change what the other has stored.
    auto held = [wizard](wxDialog&) {
        const DestripeSetup& s = wizard->m_setup;
        return Held(s.xmin, s.xmax, s.ymin, s.ymax, s.cellSize, s.azimuth, s.iterations, s.step,
                    s.maxChange, s.dynamicRange, s.smooth);
    };
    // The interval is the cell size and must be greater than 0, whereas 0 is good for the
    // iterations and for their step. The ends of X and Y are plain numbers with no bounds of their
    // own.
    TryPage(*wizard, wizard->m_destripe, "Destripe: destriping parameters",
            {{"X min", Takes::Number},
             {"X max", Takes::Number},
             {"Y min", Takes::Number},
             {"Y max", Takes::Number},
             {"Interval", Takes::AboveLow, 0, 100000},
             {"Azimuth", Takes::Range, 0, 360},
             {"Iterations", Takes::WholeRange, 0, INT_MAX},
             {"Iteration step, nT", Takes::Range, 0, 10000},
             {"Maximum change, nT", Takes::Number}},
            held, messages);
    TryPage(*wizard, wizard->m_smooth, "Destripe: smoothing",
            {{"Dynamic range for smoothing, nT", Takes::Range, 0.01, 10000}}, held, messages);
}

TEST_F(DialogNumberFields, GpsWizardPages) {
    Settings& settings = AppSettings();
    auto* base = new CGpsBaseWizard(nullptr, GpsBaseWizardValues::FromSettings(settings), settings);
    std::unique_ptr<CGpsBaseWizard, void (*)(CGpsBaseWizard*)> ownedBase(
        base, [](CGpsBaseWizard* w) { w->Destroy(); });
    // After a run Finish only takes the values and ends; the run itself is not tried here.
    auto runPage = [base] {
        // Called before the first value and again after each taken one. The run state goes with
        // the page, so it is set each time the page is shown.
        base->ShowPage(base->m_runPage);
        base->m_nRunState = 1;
    };
    runPage();
    test::TryNumberFields(*base,
                          {"GPS BASE WIZARD: run",
                           {{"Time bias, s", Takes::Range, -1e12, 1e12}},
                           wxID_FORWARD,
                           [base](wxDialog&) { return Held(base->m_values.timeBias); },
                           [base, runPage](wxDialog&) {
                               // On a wizard's last page the forward button is Finish, so a taken
                               // value closes the wizard instead of changing the page. It is then
                               // shown again and put back on the run page for the next value.
                               if (base->IsShown()) return false;
                               base->Show();
                               runPage();
                               return true;
                           }},
                          messages);

    GpsSurveyPlan plan;
    // The plan is complete and good before a page is tried: with a start point, a length and a
    // spacing in place, only the field under test can keep the wizard from going on.
    plan.method = 1;
    plan.startLon = "15";
    plan.startLat = "52";
    plan.length = 1000;
    // Chosen for the last case below. If the unit is the metre, half way round the earth is about
    // 20,000,000, and at 2500 apart that makes about 8000 routes, under the 10000 that the number
    // of routes may reach.
    plan.spacing = 2500;
    auto* routes = new CGpsSurveyWizard(nullptr, "GPS survey routes", plan);
    std::unique_ptr<CGpsSurveyWizard, void (*)(CGpsSurveyWizard*)> ownedRoutes(
        routes, [](CGpsSurveyWizard* w) { w->Destroy(); });
    auto planHeld = [routes](wxDialog&) {
        const GpsSurveyPlan& p = routes->m_plan;
        // The number of start latitudes is held along with the single values, so routes laid out
        // from a refused entry would show.
        return Held(p.azimuth, p.length, p.endLon, p.endLat, p.spacing, p.routeCount,
                    p.pointsPerRoute, p.startLats.size());
    };
    // A route runs at most half way round the earth.
    const double longest = kLongestRouteMetres / UnitFactor(plan.units);
    // The last text of a row is the name by which the message calls the field, given where it
    // differs from the label: "Length" is refused as "Route length".
    TryPage(*routes, routes->m_startPage, "Create survey routes by start, distance and azimuth",
            {{"Azimuth, degrees", Takes::Range, -360, 360},
             {"Length", Takes::AboveLow, 0, longest, "Route length"}},
            planHeld, messages);
    // The counts start at 1, as no routes, no points or an alternation of every 0 routes would
    // mean nothing. The spacing must be greater than 0 for the same reason.
    TryPage(*routes, routes->m_parallelPage, "Create parallel routes",
            {{"Routes spacing", Takes::AboveLow, 0, longest, "Route serapation"},
             {"Number of routes", Takes::WholeRange, 1, 10000, "Number of parallel routese"},
             {"Alternate route direction each", Takes::WholeRange, 1, 10000, "Alternation count"},
             {"Route points per route", Takes::WholeRange, 1, 10000, "Total route points"}},
            planHeld, messages);
    // The maximum distance and the points' separation count where they are chosen; at this
    // spacing the longest maximum distance gives no more routes than the number of routes
    // may have.
    test::SetChecked(routes->m_useMaxDistance, true);
    // Chosen before the page is tried again, since the separation takes the place of the number of
    // points.
    test::Choose(routes->m_insertBy, "Distance");
    TryPage(*routes, routes->m_parallelPage, "Create parallel routes: by distance",
            {{"Maximum distance from the base", Takes::AboveLow, 0, longest, "Maximum  distance"},
             {"Route points separation", Takes::AboveLow, 0, longest, "Route point separation"}},
            planHeld, messages);
}

// The converter wizard's time zone: leaving the page runs the converter, here a stand-in that
// writes two points as the style file would have them.
TEST_F(DialogNumberFields, GpsConverterWizardTimeZone) {
    // The script answers -h with a usage text that lists one format. Otherwise it walks through
    // its arguments, takes the one after -F as the output file and writes a heading and two points
    // one second apart there. It has to be made executable before the wizard can run it.
    test::TempDir dir;
    const std::string converter =
        dir.Write("standin-babel",
                  "#!/bin/sh\n"
                  "if [ \"$1\" = -h ]; then printf 'Usage\\n\\tnmea\\tNMEA 0183 sentences\\n'; "
                  "exit 0; fi\n"
                  "while [ $# -gt 1 ]; do [ \"$1\" = -F ] && out=$2; shift; done\n"
                  "printf 'Longitude Latitude Altitude Date Time UtcDate UtcTime\\n"
                  "15 52 100 03/16/21 09:00:00 03/16/21 09:00:00\\n"
                  "15 52.1 100 03/16/21 09:00:01 03/16/21 09:00:01\\n' > \"$out\"\n")
            .string();
    ::chmod(converter.c_str(), 0755);
    GpsBabelWizardValues values;
    values.converter = converter;
    // The same format that the script lists for -h. The chosen format has to be one of this list.
    values.formats = {{"nmea", "NMEA 0183 sentences"}};
    values.format = "nmea";
    values.inputFile = dir.Write("track.nmea", "$GPRMC\n").string();
    values.styleFile = dir.Write("babel.style", "").string();
    values.shiftZone = 1;
    // The custom offset is the last entry of the list, and its field counts only with that entry
    // chosen. An entry added after it would make this pick the wrong one. The size is made an int
    // before 1 is taken off.
    values.zoneIndex = static_cast<int>(BabelTimeZoneItems().size()) - 1;  // "Custom (sec)"
    auto* wizard = new CGpsBabelWizard(nullptr, "GPS data download wizard", values);
    std::unique_ptr<CGpsBabelWizard, void (*)(CGpsBabelWizard*)> owned(
        wizard, [](CGpsBabelWizard* w) { w->Destroy(); });
    wizard->ShowPage(wizard->m_portPage);
    // A taken offset does more than leave the page: the converter runs and its success is
    // reported. So this case names the message that a taken value may bring, which the cases above
    // have no need of.
    test::TryNumberFields(
        *wizard,
        {"Specify GPS device or GPX file",
         {{"Custom offset,sec", Takes::Range, -kBabelMostCustomOffset, kBabelMostCustomOffset}},
         wxID_FORWARD,
         [wizard](wxDialog&) {
             // The earliest and latest times are held with the offset, so a converter run started
             // in spite of a refused offset would show.
             return Held(wizard->m_values.customOffset, wizard->m_strEarliest, wizard->m_strLatest);
         },
         LeftPage(*wizard, wizard->m_portPage),
         kBabelSuccessText},
        messages);
}

TEST_F(DialogNumberFields, KvrDialogs) {
    // The lag is a count of samples and may be any int, negative ones included, but no fraction.
    // The declination takes both of its ends.
    Try(new CKVRTulvenDlg(nullptr),
        {"More TULVEN variables",
         {{"Declination, degrees", Takes::Range, -180, 180},
          {"Lag, samples", Takes::WholeRange, INT_MIN, INT_MAX}},
         wxID_OK,
         HeldBy<CKVRTulvenDlg>([](CKVRTulvenDlg& d) { return Held(d.m_nLag); })});

    Try(new CKVRChangeLineNumDlg(nullptr, 7, 2.5f),
        {"Change Lag and Line Number",
         {{"Lag", Takes::Range, -kFloatMax, kFloatMax},
          {"Line Number", Takes::WholeRange, 0, 99999999}},
         wxID_OK,
         HeldBy<CKVRChangeLineNumDlg>(
             [](CKVRChangeLineNumDlg& d) { return Held(d.m_fLag, d.m_nLineNumber); })});

    // Both numbers must be greater than 0, so 0 is refused. The messages call the fields by longer
    // names than the labels, and those names are given in the rows. There is no reader of held
    // values here either.
    Try(new CKVRVintarDlg(nullptr),
        {"More VINTAR variables",
         {{"Offset. meters", Takes::AboveLow, 0, kFloatMax, "The OFFSET distance"},
          {"Average time", Takes::AboveLow, 0, kFloatMax, "The average time"}},
         wxID_OK,
         nullptr});
}

}  // namespace
}  // namespace tarvex
