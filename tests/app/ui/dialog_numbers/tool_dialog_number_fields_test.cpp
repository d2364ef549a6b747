// The numbers of the tool dialogs that are typed where the common table cannot reach alone:
// list cells, coordinates, fields read while the user types or when he leaves them, and the
// buttons that end a dialog other than OK. Each is refused by the name the user sees, and
// nothing the dialog holds changes until it is taken.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "export/ui/resv_geometry_dlg.h"
#include "import/binary_parser/binary_parser.h"
#include "import/ui/binary_parser_dlg.h"
#include "import/ui/quenda_binary_dlg.h"
#include "instruments/station/import_430_ascii.h"
#include "instruments/ui/t450_data_dlg.h"
#include "kvr/ui/kvr_simulate_sheet.h"
#include "kvr/ui/kvr_split_line_dlg.h"
#include "model/load/document_load.h"
#include "model/ui/editable_list_ctrl.h"
#include "model/ui/kvr_solbry_dlg.h"
#include "number_dialog_fixture.h"
#include "platform/refused_lines.h"
#include "positioning/gps_routes/survey_plan.h"
#include "positioning/ui/create_path_file_dlg.h"
#include "positioning/ui/global_local_points_dlg.h"
#include "positioning/ui/gps_aux_files_page.h"
#include "positioning/ui/gps_interpolator_wizard.h"
#include "positioning/ui/gps_survey_wizard.h"
#include "processing/transforms/spline_smoothing_choice.h"
#include "processing/ui/destripe_wizard.h"
#include "settings/mesh_settings.h"
#include "settings/settings.h"
#include "support/importer_fixture.h"
#include "support/kvr_file_builder.h"
#include "support/quenda_trigger_file.h"
#include "support/resistivity_survey.h"
#include "support/striped_survey.h"
#include "support/temp_dir.h"
#include "support/ui/control_events.h"
#include "support/ui/press_button.h"
#include "views/map/ui/coordinate_mesh_dlg.h"
#include "views/plots/ui/set_grids_dlg.h"
#include "views/plots/ui/smooth_base_station_dlg.h"

namespace tarvex {
namespace {

using test::DialogNumberFields;
using test::Held;
using test::Takes;

// The texts that are no number of any field: empty, words, trailing rubbish, a decimal comma,
// and what a lax reader takes for infinity or NaN.
std::vector<std::string> NoNumbers() {
    std::vector<std::string> texts;
    // A field of kind Number takes 0, -1e300 and 1e300, so what remains after the filter is the
    // shared list of texts that are no number.
    for (const test::TypedCase& c : test::PlainCases({"any", Takes::Number}))
        if (!c.taken) texts.push_back(c.text);
    return texts;
}
// Looks at the last message only, so callers clear the messages before they act, and most also
// check that there was just one.
bool Says(const test::ScriptedMessages& messages, const std::string& words) {
    return messages.last().find(words) != std::string::npos;
}

// ---- list cells

std::string ParserText(const CBinaryParser& parser) {
    // Compares parsers by the settings they would write, so a change to any written setting shows,
    // not only one in the edited column.
    std::ostringstream out;
    parser.WriteSettings(out);
    return out.str();
}

// Each number column of the binary parser's table, typed into the big-endian "Mag1" row
// (bytes 3 to 6): what OK takes, and what it refuses with the channel and the column named
// while the parser stays as it was.
TEST_F(DialogNumberFields, BinaryParserCells) {
    struct Column {
        int column;
        test::NumberField field;
        // Texts peculiar to the column, tried after those that its kind and bounds give.
        std::vector<test::TypedCase> more{};
    };
    // The row starts at byte 3, so a channel of 32 bytes ends at 3 + 32 - 1 = 34, and its stop
    // byte may lie from 3 to 34. The -1 is taken although it is below that range, while -3 is not.
    // Blanks around a start byte do no harm.
    const Column columns[] = {
        {CBinaryParserDlg::kColStart,
         {"Start byte", Takes::WholeRange, 0, kMostRecordBytes - 1},
         {{" 3 ", true}}},
        // "not used" (or -1, as files keep it): the type's own size; else up to 32 bytes.
        {CBinaryParserDlg::kColStop,
         {"Stop byte", Takes::WholeRange, 3, 34},
         {{"not used", true}, {"-1", true}, {"-3", false}}},
        {CBinaryParserDlg::kColScale, {"Scale", Takes::Number}},
        {CBinaryParserDlg::kColBias, {"Bias", Takes::Number}},
        {CBinaryParserDlg::kColDecimals,
         {"Decimals", Takes::WholeRange, 0, kMostChannelDecimals},
         {{"-3", false}}},
    };
    for (const Column& c : columns) {
        std::vector<test::TypedCase> cases = test::PlainCases(c.field);
        cases.insert(cases.end(), c.more.begin(), c.more.end());
        for (const auto& [text, taken] : cases) {
            SCOPED_TRACE(c.field.label + " typed \"" + text + "\"");
            // Each case reads a new parser from the same text, so a value taken in one case cannot
            // reach the next.
            std::istringstream settings(
                "#Binary Parser\n19 ;buffer size\n0 ;check sum func\n0 ;check sum start\n0 ;check "
                "sum stop\n"
                "1 ;total channels\nName,Start,Big Endian,Scale,Bias,Conv. "
                "type,Decimals,Stop\nMag1,3,1,0.001,0,2,3,-1\n");
            CBinaryParser parser;
            RefusedLines refused;
            parser.ReadSettings(settings, refused);
            // If a settings line were refused, the row to be edited might be missing, and the case
            // would say nothing about the cell.
            ASSERT_EQ(refused.Count(), 0);
            const std::string before = ParserText(parser);
            std::unique_ptr<CBinaryParserDlg, void (*)(CBinaryParserDlg*)> dialog(
                new CBinaryParserDlg(nullptr, &parser), [](CBinaryParserDlg* d) { d->Destroy(); });
            // Fills the list first; the cell set on the next line replaces what the parser put
            // there.
            dialog->TransferDataToWindow();
            dialog->List()->SetItem(0, c.column, wxString::FromUTF8(text));
            messages.Clear();
            // The handler is called directly and its result tells whether the values were taken,
            // so neither a button nor a modal loop is needed.
            EXPECT_EQ(dialog->OnOk(), taken);
            if (taken) {
                EXPECT_TRUE(messages.requests().empty()) << messages.last();
                // For a taken text only the silence is checked; the comparison of settings below
                // is for refusals.
                continue;
            }
            ASSERT_EQ(messages.requests().size(), 1u);
            // Both names are needed: the column alone would not tell the user which row of the
            // table to correct.
            EXPECT_TRUE(Says(messages, "Channel \"Mag1\"") &&
                        test::NamesField(messages.last(), c.field))
                << messages.last();
            EXPECT_EQ(ParserText(parser), before);
        }
    }
}

// ---- fields that end with OK

TEST_F(DialogNumberFields, QuendaRecordLength) {
    test::TempDir dir;
    const std::string parserFile = (dir.path() / "device.par").string();
    ASSERT_TRUE(test::WriteTwoChannelParserFile(parserFile));
    auto* quenda = new CQuendaBinaryToAsciiDlg(nullptr);
    quenda->m_strFolder = dir.path().string() + "/";
    // The folder, the input and the parser file all exist, which leaves the record length as the
    // value that changes from case to case.
    quenda->m_strInput = dir.Write("trigger.bin", "0123").string();
    quenda->m_strOutput = (dir.path() / "trigger.txt").string();
    quenda->m_strParserFile = parserFile;
    quenda->TransferDataToWindow();
    Try(quenda, {"Quenda BIN trigger files ->ASCII",
                 {{"Record length, bytes", Takes::WholeRange, 1, 1000000}},
                 wxID_OK,
                 HeldBy<CQuendaBinaryToAsciiDlg>(
                     [](CQuendaBinaryToAsciiDlg& d) { return Held(d.m_nRecordLength); })});
}

TEST_F(DialogNumberFields, ReferencePoint) {
    // Nothing is given as held state, so a refusal is judged by the open dialog and by its
    // message.
    Try(new CReferencePointDlg(nullptr, {"1000", "2000", "0", "0"}, ""),
        {"New Reference Point",
         {{"Global X", Takes::Number},
          {"Global Y", Takes::Number},
          {"Local X", Takes::Number},
          {"Local Y", Takes::Number}},
         wxID_OK,
         nullptr});
}

TEST_F(DialogNumberFields, SplineSmoothingDegree) {
    SplineSmoothingChoice choice;
    choice.degree = 4;
    choice.channels = {1};
    // This dialog is accepted with a button of its own instead of OK. The held text is read from
    // the caller's choice and includes the action, so a refused degree may not leave the choice
    // half filled in.
    Try(new CSmoothBaseStationDlg(nullptr, choice, {"Sensor 1"}),
        {"Smooth readings with spline",
         {{"Smoothing degree", Takes::WholeRange, SplineSmoothingChoice::kMinDegree,
           SplineSmoothingChoice::kMaxDegree}},
         CSmoothBaseStationDlg::ID_ACCEPT,
         [&choice](wxDialog&) { return Held(choice.degree, static_cast<int>(choice.action)); }});
}

TEST_F(DialogNumberFields, KvrSplitLine) {
    using test::KvrFileBuilder;
    test::TempDir dir;
    std::vector<kvr::DataRecord> four;
    for (int f = 1; f <= 4; ++f)
        four.push_back(KvrFileBuilder::Record(f, 500000 + f, 4500000, 100000 + f));
    const std::string bytes = KvrFileBuilder()
                                  .Line(5, four)
                                  .Line(7, {KvrFileBuilder::Record(5, 500009, 4500000, 100009)})
                                  .Bytes();
    const std::filesystem::path path = dir.Write("lines.kvr", bytes);
    auto* split = new CKVRSplitLineDlg(nullptr, path.string());
    // A taken split is written at once; the database is put back for the next case.
    auto splitAndPutBack = [&path, &bytes](wxDialog& d) {
        // While the dialog is open nothing was split, so the file is left alone and the case
        // counts as refused.
        if (d.IsShown()) return false;
        // The temporary stream is closed at the end of the statement, so the whole file is back on
        // disk before the next case reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return true;
    };
    Try(split, {"Split Line",
                {{"Line number of the new line segment", Takes::WholeRange, 1, 99999999},
                 {"Enter first fiducial of the new line segment", Takes::WholeRange, 2, 4}},
                wxID_OK,
                nullptr,
                splitAndPutBack});
}

// ---- coordinates

TEST_F(DialogNumberFields, GpsSurveyWizardCoordinates) {
    // The other coordinates are valid throughout, so a refusal has to come from the one being
    // tried.
    GpsSurveyPlan plan;
    plan.startLon = "15";
    plan.startLat = "52";
    plan.endLon = "16";
    plan.endLat = "53";
    plan.length = 1000;
    auto* routes = new CGpsSurveyWizard(nullptr, "GPS survey routes", plan);
    std::unique_ptr<CGpsSurveyWizard, void (*)(CGpsSurveyWizard*)> owned(
        routes, [](CGpsSurveyWizard* w) { w->Destroy(); });
    // Reads the texts and the Rad values together: a refused page may update neither, or the two
    // would disagree about the same point.
    auto held = [routes](wxDialog&) {
        const GpsSurveyPlan& p = routes->m_plan;
        return Held(p.startLon, p.startLat, p.endLon, p.endLat, p.startLatRad, p.startLonRad,
                    p.endLatRad, p.endLonRad);
    };
    // Each case presses Next. 180 and 90 are taken, 180.001 and 90.001 refused, and after a taken
    // case the page is shown again.
    test::TryPage(*routes, routes->m_pointsPage, "Create survey routes by start / stop points",
                  {{"Start longitude", Takes::Range, -180, 180},
                   {"Start latitude", Takes::Range, -90, 90},
                   {"End longitude", Takes::Range, -180, 180},
                   {"End latitude", Takes::Range, -90, 90}},
                  held, messages);

    // The start page's coordinates carry the same labels: they are tried by their fields.
    routes->ShowPage(routes->m_startPage);
    // The search by label stops at the first match, which may be on the other page, so these
    // fields are passed as pointers. 95 and 181 are past the limits of 90 and 180, and "15 30 75"
    // must be refused although each of its three parts is a number.
    for (auto [field, name, text] : {std::tuple{routes->m_fromLat, "Start latitude", "95"},
                                     {routes->m_fromLat, "Start latitude", "abc"},
                                     {routes->m_fromLon, "Start longitude", "181"},
                                     {routes->m_fromLon, "Start longitude", "15 30 75"}}) {
        SCOPED_TRACE(std::string(name) + " typed \"" + text + "\"");
        const std::string before = held(*routes);
        // Put back at the end of the pass; otherwise the next case would meet two bad fields and
        // could be refused for the wrong one.
        const wxString kept = field->GetValue();
        field->ChangeValue(text);
        messages.Clear();
        test::PressButton(*routes, wxID_FORWARD);
        // Staying on the page is the wizard's form of refusal, as staying open is a dialog's.
        EXPECT_EQ(routes->GetCurrentPage(), routes->m_startPage);
        ASSERT_EQ(messages.requests().size(), 1u);
        EXPECT_TRUE(Says(messages, std::string("\"") + name + "\"")) << messages.last();
        EXPECT_EQ(held(*routes), before);
        field->ChangeValue(kept);
    }
}

// ---- dialogs that refuse what they must already: their rows keep it so

TEST_F(DialogNumberFields, SolbryVariables) {
    // Later components at 0 leave every first component its whole range.
    auto* solbry = new CKVRSolbryDlg(nullptr);
    // Set before the table starts, because it initialises the dialog first and then records the
    // texts it finds as the ones to return to.
    solbry->m_afValues = {100, -1, 0, 0, 0, 0, 100, -1, 0, 0, 1};
    Try(solbry, {"More SOLBRY Variables",
                 {{"First geologic amplitude (intercept)", Takes::Range, 0, 1e8},
                  {"First geologic decay (slope)", Takes::Range, -1e8, 0},
                  {"First time variation amplitude (intercept)", Takes::Range, 0, 1e8},
                  {"First time variation decay (slope)", Takes::Range, -1e8, 0},
                  {"Noise amplitude (intercept)", Takes::Range, -1e8, 1e8}},
                 wxID_OK,
                 HeldBy<CKVRSolbryDlg>([](CKVRSolbryDlg& d) {
                     std::string held;
                     // Joins the whole array, not just the five values with a field, so a refusal
                     // that shifts any component is seen. Held ends each value with a blank, which
                     // keeps neighbouring numbers apart.
                     for (float v : d.m_afValues) held += Held(v);
                     return held;
                 })});
}

TEST_F(DialogNumberFields, KvrSimulationPages) {
    Settings& settings = AppSettings();
    auto* sheet = new CKVRSimulateSheet(nullptr, "Create KVR synthetic data set", settings.kvr);
    sheet->LoadSettings();
    // The table finds fields on all pages of the sheet at once, because the search by label goes
    // through every child window. The sample rate, for example, takes 0.01 and 100 and refuses
    // 100.001.
    Try(sheet, {"Create KVR synthetic data set",
                {{"Header rows", Takes::WholeRange, 0, 10000},
                 {"No value", Takes::Number},
                 {"DC offset, nT", Takes::Number},
                 {"Noise amplitude, nT", Takes::Number},
                 {"Noise period, s", Takes::Number},
                 {"Upward continue,m", Takes::Range, 0, 1e6},
                 {"Boat speed", Takes::Range, 0, 1e6},
                 {"Sample rate, Hz", Takes::Range, 0.01, 100},
                 {"Master - Slave separation, meters", Takes::Range, 0.01, 1e5}},
                wxID_OK,
                [&settings](wxDialog&) {
                    const Settings& s = settings;
                    // Reads the application's settings rather than the sheet, since those are what
                    // a refused OK must not touch.
                    return Held(s.kvr.m_nSimBaseHeader, s.kvr.m_dSimNoValue, s.kvr.m_dSimSlaveDc,
                                s.kvr.m_dSimSlaveAmplitude, s.kvr.m_dSimSlavePeriod,
                                s.kvr.m_dSimUpwardContinue, s.kvr.m_dSimBoatSpeed,
                                s.kvr.m_dSimMagRate, s.kvr.m_dSimSeparation);
                }});
}

// A field refused on the last page keeps what the earlier pages hold from the settings too.
TEST_F(DialogNumberFields, KvrSimulationTakesNoPageBeforeAllAreRead) {
    Settings& settings = AppSettings();
    // Taken as a value, because settings refers to the live object that OK would write to.
    const double dc = settings.kvr.m_dSimSlaveDc;
    auto* sheet = new CKVRSimulateSheet(nullptr, "Create KVR synthetic data set", settings.kvr);
    std::unique_ptr<CKVRSimulateSheet, void (*)(CKVRSimulateSheet*)> owned(
        sheet, [](CKVRSimulateSheet* d) { d->Destroy(); });
    sheet->LoadSettings();
    sheet->InitDialog();
    sheet->Show();
    // One good value and one bad: if the pages were stored one after another, 12345 would already
    // be in the settings when the sample rate is refused.
    static_cast<wxTextCtrl*>(test::FieldLabelled(*sheet, "DC offset, nT"))->ChangeValue("12345");
    static_cast<wxTextCtrl*>(test::FieldLabelled(*sheet, "Sample rate, Hz"))->ChangeValue("nan");
    test::PressButton(*sheet, wxID_OK);
    EXPECT_TRUE(sheet->IsShown());
    EXPECT_TRUE(Says(messages, "\"Sample rate, Hz\"")) << messages.last();
    EXPECT_EQ(settings.kvr.m_dSimSlaveDc, dc);
}

// The files page and the additional files' page, in a format that writes its digits.
TEST_F(DialogNumberFields, InterpolateGpsPages) {
    InterpolatorWizardValues values;
    values.format = 1;
    auto* wizard = new CGps_interpolatorDlg(nullptr, "GPS interpolation", values);
    std::unique_ptr<CGps_interpolatorDlg, void (*)(CGps_interpolatorDlg*)> owned(
        wizard, [](CGps_interpolatorDlg* w) { w->Destroy(); });
    // The gap and the digits are held together, so a refused digit count may not let a newly read
    // gap through.
    test::TryPage(
        *wizard, wizard->m_filesPage, "GPS interpolation: files",
        {{"Max. time gap to flag,s", Takes::Range, 0, 1e8},
         {"Output digits", Takes::WholeRange, 0, 20}},
        [wizard](wxDialog&) { return Held(wizard->m_values.maxGap, wizard->m_values.digits); },
        messages);
    // TryPage moves the wizard to this page itself. The limit here is 10 digits, not the 20 of the
    // files page, and the value is kept by the page instead of the wizard's values.
    test::TryPage(
        *wizard, wizard->m_auxPage, "GPS interpolation: additional files",
        {{"Output digits of the additional files", Takes::WholeRange, 0, 10}},
        [wizard](wxDialog&) { return Held(wizard->m_auxPage->m_nDigits); }, messages);
}

TEST_F(DialogNumberFields, CoordinateAndTimeGridSteps) {
    TMeshSettings drawn;
    // Both dialogs below start from this one copy, with the grid of both axes switched on.
    drawn.drawX = drawn.drawY = 1;
    auto held = HeldBy<CCoordinateMesh>(
        [](CCoordinateMesh& d) { return Held(d.m_mesh.stepX, d.m_mesh.stepY); });
    // A step of 0 is refused and 0.001 taken; at the top 1000000 is taken and 1000001 refused. The
    // last text of a step row lets a refusal name the field without quotes.
    Try(new CCoordinateMesh(kCoordinateGridTemplate, nullptr, drawn),
        {"Set coordinate grid parameters",
         {{"X axis step", Takes::AboveLow, 0, 1e6, "X axis step"},
          {"X axis decimals", Takes::WholeRange, 0, 20},
          {"Y axis step", Takes::AboveLow, 0, 1e6, "Y axis step"},
          {"Y axis decimals", Takes::WholeRange, 0, 20}},
         wxID_OK,
         HeldBy<CCoordinateMesh>([](CCoordinateMesh& d) {
             return Held(d.m_mesh.stepX, d.m_mesh.stepY, d.m_mesh.decimalsX, d.m_mesh.decimalsY);
         })});
    // The same class shown from another template. The search for a name minds upper and lower
    // case, so the wording of the messages is given in small letters apart from the labels.
    Try(new CCoordinateMesh(kTimeGridTemplate, nullptr, drawn),
        {"Set time grid parameters",
         {{"Time axis step", Takes::AboveLow, 0, 1e6, "time axis step"},
          {"Field axis step", Takes::AboveLow, 0, 1e6, "field axis step"}},
         wxID_OK,
         held});
}

// The resistivity geometry list's sample interval, over a small resistivity survey.
class ResistivityGeometryNumbers : public ::testing::Test, protected test::ImporterFixture {
protected:
    // The fixture is given the importer's name and its registration function; its tmp directory
    // also holds the survey that the test loads.
    ResistivityGeometryNumbers() : ImporterFixture("t430-ascii", RegisterT430AsciiImporter) {}
};

TEST_F(ResistivityGeometryNumbers, SampleInterval) {
    OpenOptions options;
    options.format = T430OpenOptions{kT430HeaderMapped};
    const std::unique_ptr<SurveyDoc> doc =
        LoadDocument(tmp.Write("resistivity.stn", test::ResistivityStationFile()), options);
    ASSERT_TRUE(doc);
    auto* geometry = new CResvGeomtryDlg(nullptr, *doc);
    // Declared after the document, and so destroyed before it: the dialog was given a reference to
    // the document and must not outlive it.
    std::unique_ptr<CResvGeomtryDlg, void (*)(CResvGeomtryDlg*)> owned(
        geometry, [](CResvGeomtryDlg* d) { d->Destroy(); });
    geometry->m_dSampleInterval = 1.0;
    geometry->m_bFreeRows = 0;  // a taken list is kept, and shown again for the next case
    geometry->Populate();
    test::TryNumberFields(*geometry,
                          {"Resistivity geometry",
                           {{"Sample Interval,s", Takes::Range, 0.5, 10000}},
                           wxID_OK,
                           [geometry](wxDialog&) { return Held(geometry->m_dSampleInterval); },
                           [geometry](wxDialog&) {
                               // Acceptance is read from the return code here, not from the dialog
                               // having closed. The table sets the code to 0 before each press, so
                               // wxID_OK can only come from the current case.
                               if (geometry->GetReturnCode() != wxID_OK) return false;
                               // Shows the list again after a taken interval, so that the next
                               // case starts from a filled dialog.
                               geometry->Populate();
                               return true;
                           }},
                          messages);
}

TEST_F(DialogNumberFields, DestripeSplitDistance) {
    test::TempDir dir;
    DestripeSetup setup;
    auto* wizard = new CDestripeDlg(nullptr, setup);
    std::unique_ptr<CDestripeDlg, void (*)(CDestripeDlg*)> owned(
        wizard, [](CDestripeDlg* d) { d->Destroy(); });
    wizard->m_input->SetValue(
        wxString::FromUTF8(dir.Write("survey.dat", test::StripedSurveyText({})).string()));
    // The output lies in the same temporary directory as the input and goes away with it.
    wizard->m_output->SetValue(wxString::FromUTF8((dir.path() / "output.dat").string()));
    wizard->ShowPage(wizard->m_files);
    test::PressButton(*wizard, wxID_FORWARD);
    // Stops the test if the files page was not left, since the refusals below all mean staying on
    // the page after it.
    ASSERT_EQ(wizard->GetCurrentPage(), wizard->m_fileParams);
    test::SetChecked(wizard->m_byDistance, true);
    // Whether a distance gives lines depends on the survey, so only the refusals are tried:
    // each keeps the page and the wizard's choices.
    std::vector<std::string> refused = NoNumbers();
    // These three do read as numbers, so they show that the page also refuses a distance for its
    // value: zero, negative or far too large.
    for (const char* text : {"0", "-5", "1e300"}) refused.push_back(text);
    for (const std::string& text : refused) {
        SCOPED_TRACE("typed \"" + text + "\"");
        // Read anew for each text, and together with the switch, so a refusal may not turn off
        // splitting by distance either.
        const std::string before =
            Held(wizard->m_setup.splitByDistance, wizard->m_setup.separation);
        wizard->m_separation->ChangeValue(wxString::FromUTF8(text));
        messages.Clear();
        test::PressButton(*wizard, wxID_FORWARD);
        EXPECT_EQ(wizard->GetCurrentPage(), wizard->m_fileParams);
        ASSERT_EQ(messages.requests().size(), 1u);
        EXPECT_TRUE(Says(messages, "\"Use distance interval to split the lines\""))
            << messages.last();
        EXPECT_EQ(Held(wizard->m_setup.splitByDistance, wizard->m_setup.separation), before);
    }
}

// ---- fields read when the user leaves them or while he types

// Leaving the width moves the focus to OK: a width that is no number stays as typed, so OK
// refuses it by name instead of closing with the old width.
TEST_F(DialogNumberFields, SetGridsWidthLeftHalfTyped) {
    for (const std::string& text : NoNumbers()) {
        SCOPED_TRACE("typed \"" + text + "\"");
        // A new dialog for each text, so nothing left by one refusal can influence the next.
        auto* grids = new CSetGrids(nullptr);
        std::unique_ptr<CSetGrids, void (*)(CSetGrids*)> owned(grids,
                                                               [](CSetGrids* d) { d->Destroy(); });
        // The three values agree with each other: an extent of 100 at a width of 5 gives 100 / 5 +
        // 1 = 21 points.
        grids->m_dExtentX = grids->m_dExtentY = 100;
        grids->m_fWidthX = grids->m_fWidthY = 5;
        grids->m_nPointsX = grids->m_nPointsY = 21;
        grids->InitDialog();
        grids->Show();
        auto* width = static_cast<wxTextCtrl*>(test::FieldLabelled(*grids, "Width X"));
        ASSERT_NE(width, nullptr);
        width->ChangeValue(wxString::FromUTF8(text));
        messages.Clear();
        // Sent by hand, since the test does not move the real focus; it has to come before OK, as
        // it would when the user clicks the button.
        wxFocusEvent leave(wxEVT_KILL_FOCUS, width->GetId());
        leave.SetEventObject(width);
        width->ProcessWindowEvent(leave);
        test::PressButton(*grids, wxID_OK);
        EXPECT_TRUE(grids->IsShown()) << "closed without a word";
        // The messages were cleared before the field was left, so this counts leaving and OK
        // together: the user is told once, not twice.
        ASSERT_EQ(messages.requests().size(), 1u);
        EXPECT_TRUE(Says(messages, "\"Width X\"")) << messages.last();
        EXPECT_EQ(grids->m_fWidthX, 5.0f);
    }
}

// A width left with a number that gives no grid is refused by the field's name and what it
// takes, and the old width comes back; one that gives a grid sets its count.
TEST_F(DialogNumberFields, SetGridsWidthLeftOutOfItsRange) {
    // With an extent of 100, a width of 0.1 would need 1001 points, past the limit of 300, while
    // 10 gives 100 / 10 + 1 = 11. After each refusal the fields show the old pair, 5 and 21.
    const struct {
        const char* typed;
        const char* says;  // empty: taken
        const char* width;
        const char* points;
    } cases[] = {
        {"0", "\"Width X\" must be a number from 1e-38 to 1e38.", "5", "21"},
        {"-5", "\"Width X\" must be a number from 1e-38 to 1e38.", "5", "21"},
        {"0.1",
         "\"Width X\" must give from 2 to 300 grid points: Number of grids cannot be greater "
         "than 300.",
         "5", "21"},
        {"10", "", "10", "11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        auto* grids = new CSetGrids(nullptr);
        std::unique_ptr<CSetGrids, void (*)(CSetGrids*)> owned(grids,
                                                               [](CSetGrids* d) { d->Destroy(); });
        grids->m_dExtentX = grids->m_dExtentY = 100;
        grids->m_fWidthX = grids->m_fWidthY = 5;
        grids->m_nPointsX = grids->m_nPointsY = 21;
        grids->InitDialog();
        grids->Show();
        auto* width = static_cast<wxTextCtrl*>(test::FieldLabelled(*grids, "Width X"));
        auto* points =
            static_cast<wxTextCtrl*>(test::FieldLabelled(*grids, "No. of Grid Points X"));
        ASSERT_NE(width, nullptr);
        ASSERT_NE(points, nullptr);
        width->ChangeValue(c.typed);
        messages.Clear();
        wxFocusEvent leave(wxEVT_KILL_FOCUS, width->GetId());
        leave.SetEventObject(width);
        width->ProcessWindowEvent(leave);
        // With no message said, last() compares equal to the empty text of the taken case, so one
        // check serves both kinds.
        EXPECT_EQ(messages.last(), c.says);
        EXPECT_EQ(width->GetValue(), c.width);
        // The count must follow the width: it changes with a taken width and stays at 21 when the
        // old width comes back.
        EXPECT_EQ(points->GetValue(), c.points);
    }
}

// Changing a choice reads the separation quietly; what is no number is not kept.
TEST_F(DialogNumberFields, T450SeparationReadWhileChoicesChange) {
    T450LoadSelection gradiometer;
    gradiometer.m_nDetectedMode = 0;
    gradiometer.m_nGpsStatus = 1;
    gradiometer.m_bGradiometer = 1;
    // The value each unreadable text must leave in place.
    gradiometer.m_dSeparation = 1.5;
    auto* dialog = new CT450DataDlg(nullptr, gradiometer);
    std::unique_ptr<CT450DataDlg, void (*)(CT450DataDlg*)> owned(
        dialog, [](CT450DataDlg* d) { d->Destroy(); });
    dialog->InitDialog();
    auto* separation =
        static_cast<wxTextCtrl*>(test::FieldLabelled(*dialog, "Gradiometer separation"));
    ASSERT_NE(separation, nullptr);
    auto* automatic = static_cast<wxCheckBox*>(dialog->FindWindow(CT450DataDlg::kIdAutomatic));
    for (const std::string& text : NoNumbers()) {
        separation->ChangeValue(wxString::FromUTF8(text));
        // Each toggle changes a choice and so makes the dialog read the separation again; whether
        // the box ends up ticked does not matter here.
        test::Toggle(automatic);
        EXPECT_EQ(dialog->m_model.m_dSeparation, 1.5) << text;
    }
    // Shows that the reading really happens: without this step the loop above would also pass in a
    // dialog that never read the field.
    separation->ChangeValue("2.5");
    test::Toggle(automatic);
    EXPECT_EQ(dialog->m_model.m_dSeparation, 2.5);
}

// The cell counts follow the fields as they are typed, and show nothing for what Next would
// refuse or what has no count.
TEST_F(DialogNumberFields, DestripeCellCountsWhileTyping) {
    DestripeSetup setup;
    auto* wizard = new CDestripeDlg(nullptr, setup);
    std::unique_ptr<CDestripeDlg, void (*)(CDestripeDlg*)> owned(
        wizard, [](CDestripeDlg* d) { d->Destroy(); });
    wizard->ShowPage(wizard->m_destripe);
    // Uses SetValue, which sends a text event as typing does; ChangeValue sends none, and the
    // counts would not hear of the change.
    auto type = [wizard](const char* label, const std::string& text) {
        static_cast<wxTextCtrl*>(test::FieldLabelled(*wizard, label))
            ->SetValue(wxString::FromUTF8(text));
    };
    type("X min", "0");
    type("X max", "100");
    type("Y min", "0");
    type("Y max", "50");
    type("Interval", "10");
    // Both ends count as cells: 100 / 10 + 1 = 11 across and 50 / 10 + 1 = 6 down.
    EXPECT_EQ(wizard->m_xCells->GetLabel(), "11");
    EXPECT_EQ(wizard->m_yCells->GetLabel(), "6");
    for (const std::string& text : NoNumbers()) {
        type("X min", text);
        EXPECT_EQ(wizard->m_xCells->GetLabel(), "") << text;
        // Brings the count back before the next text; otherwise it would still be blank from the
        // last one, and the check would prove nothing.
        type("X min", "0");
    }
    // Each of these is a finite number, but 2e300 divided by 1e-300 is beyond what a double can
    // hold, so there is no count to show.
    type("X min", "-1e300");
    type("X max", "1e300");
    type("Interval", "1e-300");
    EXPECT_EQ(wizard->m_xCells->GetLabel(), "");
}

// ---- the interval beside the save dialog's file name

TEST_F(DialogNumberFields, CreatePathFileInterval) {
    struct Case {
        std::string text;
        bool taken;
        double interval;
    };
    std::vector<Case> cases = {
        {"0", true, 0}, {"-5", true, -5}, {"12.5", true, 12.5}, {"1e300", true, 1e300}};
    // A refused text must leave the interval at 20, which is what the dialog starts with, since
    // the test never sets it.
    for (const std::string& text : NoNumbers()) cases.push_back({text, false, 20});
    for (const Case& c : cases) {
        SCOPED_TRACE("typed \"" + c.text + "\"");
        // Stands in for the user: it fills in the interval and a file name and answers OK. The
        // lambda refers to the current case, so it is set anew in each pass.
        CCreatePathFileDlg::TestAnswer() = [&c](CCreatePathFileDlg& d) {
            d.m_strIntervalText = wxString::FromUTF8(c.text);
            d.m_strPathName = "path.dat";
            return static_cast<int>(wxID_OK);
        };
        CCreatePathFileDlg dialog(nullptr);
        messages.Clear();
        // The answer was OK every time, so a Cancel here is the dialog's own doing, after it could
        // not read the interval.
        EXPECT_EQ(dialog.ShowModal(), c.taken ? wxID_OK : wxID_CANCEL);
        EXPECT_EQ(dialog.m_dInterval, c.interval);
        if (c.taken) {
            EXPECT_TRUE(messages.requests().empty()) << messages.last();
        } else {
            EXPECT_TRUE(Says(messages, "\"Path inteval, m\"")) << messages.last();
        }
    }
    // The hook is reached through a static function and outlives the test; left set, it would
    // refer to a case that no longer exists when another dialog is shown.
    CCreatePathFileDlg::TestAnswer() = nullptr;
}

}  // namespace
}  // namespace tarvex
