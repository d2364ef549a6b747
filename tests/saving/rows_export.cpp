// The exports in the saving table. An export writes the open documents, which are made in
// code here; their files exist to be named (no output may be one of them), and an empty file
// stands for a document that gives no row.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "export/channels/airborne_sensor_def_model.h"
#include "export/channels/channel_export.h"
#include "export/channels/channel_text.h"
#include "export/channels/export_channels_command.h"
#include "export/channels/position_export.h"
#include "export/column_export/column_export.h"
#include "export/column_export/column_header.h"
#include "export/field_notes/field_notes_export.h"
#include "export/resistivity/inversion_export.h"
#include "export/resistivity/resv_column_file.h"
#include "export/resistivity/resv_line_data.h"
#include "export/station_save/stn_save.h"
#include "instruments/station/import_430_ascii.h"
#include "model/containers/field_note_array.h"
#include "model/grid/grid.h"
#include "platform/progress.h"
#include "saving_table.h"
#include "settings/settings.h"
#include "support/export/column_document.h"
#include "support/export/survey_builder.h"
#include "support/importer_fixture.h"
#include "support/resistivity_survey.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "support/time_merged_set.h"

namespace tarvex::saving {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Only emptiness is tested, so any text at all stands for a document with rows: "the track\r\n"
// gives false and "" gives true. The text itself is never parsed by the runners that use this.
bool StandsForNoRows(const fs::path& file) { return TempDir::Read(file).empty(); }

// A cancel asked at the progress's first look once rows are being written, and confirmed.
void CancelOnce(SilentProgress& progress, test::ScriptedMessages& messages, int at) {
    // The step goes through CancelPoll, so the number a runner passes is its default, and another
    // may come back.
    progress.RequestCancel(CancelPoll(at));
    // The answer is queued before the export starts, because the question comes up while the
    // export is running and must find its answer waiting.
    messages.Answer(MsgAnswer::Yes);  // "Are you sure you want to Cancel?"
}

// A track and a data document logged against it.
struct MergedSet {
    // Needs two files: files[0] names the track, files[1] names the MAG document and decides
    // whether there are readings. The settings are reset before any document is made, so that
    // nothing set by an earlier row of the table carries over.
    explicit MergedSet(const std::vector<fs::path>& files) {
        ResetSettings();
        // The third value of each point is its time, from 100 to 150. The readings below are timed
        // within that span, so that they can be placed on the track.
        gps = test::MakeGpsDocument({{1000, 2000, 100, 1, 1},
                                     {1010, 2000, 110, 1, 2},
                                     {1020, 2000, 120, 1, 3},
                                     {1020, 2010, 130, 2, 1},
                                     {1010, 2010, 140, 2, 2},
                                     {1000, 2010, 150, 2, 3}});
        std::vector<test::TimedValues> many, few;
        // With an empty file both lists stay empty. The two data documents are still made,
        // selected and listed, so the export meets documents without rows rather than no
        // documents.
        if (!StandsForNoRows(files[1])) {
            // Times run from 100.0 to 144.9 in steps of 0.1. The 450 readings take the export past
            // the 200th row, where a cancel is asked, with rows still to come after it.
            for (int i = 0; i < 450; ++i) many.push_back({100 + i * 0.1, {1.0 * i}});
            // Both times fall between track points: 105 lies halfway between those at 100 and 110,
            // and 125 halfway between those at 120 and 130.
            few = {{105, {20.5}}, {125, {22.5}}};
        }
        data = test::MakeDataDocument({"MAG"}, many);
        other = test::MakeDataDocument({"COND"}, few);
        gps->SetPathName(files[0].string());
        data->SetPathName(files[1].string());
        // The track's grid is given plain pointers, while the unique_ptrs of this struct own the
        // documents. The MergedSet must therefore stay alive until the export has returned.
        gps->m_pGrid->m_channelExport.m_aTakingPart = {data.get(), other.get()};
        data->m_bSelectedForExport = other->m_bSelectedForExport = 1;
    }
    std::unique_ptr<SurveyDoc> gps, data, other;
};

// The order matters: MergedSet takes the first file as the track and the second as the readings.
std::vector<fs::path> MergedSetFiles(const TempDir& dir) {
    return {dir.Write("track.dat", "the track\r\n"), dir.Write("day1.stn", "the readings\r\n")};
}

// Only the second file is empty. The track keeps its six points, and both data documents lose
// their readings, COND as well as MAG, since one test in MergedSet governs the two.
std::vector<fs::path> MergedSetWithoutReadings(const TempDir& dir) {
    return {dir.Write("track.dat", "the track\r\n"), dir.Write("day1.stn", "")};
}

// The scripted messages are set up before the documents, so that anything said from then on is
// caught and messages.last() can give it as the outcome's text. The export reports success as 1;
// any other result counts as not succeeded.
Outcome RunChannelExport(const std::vector<fs::path>& inputs, const fs::path& output, bool cancel) {
    test::ScriptedMessages messages;
    MergedSet set(inputs);
    SilentProgress progress;
    if (cancel) CancelOnce(progress, messages, 1);  // at the 200th row
    // The 0 asks for one file for both data documents, named by output. RunSeparateChannelFiles
    // passes 1 instead.
    const int result = ExportChannelFiles(*set.gps, kFormatSurfer, 0, output.string(), progress);
    return {result == 1, messages.last(), progress.polls()};
}

// "Separate files": each data document to its own export file.
Outcome RunSeparateChannelFiles(const std::vector<fs::path>& inputs, const fs::path& first,
                                const fs::path& second) {
    test::ScriptedMessages messages;
    MergedSet set(inputs);
    // With separate files the output names are read from the data documents, so they are set
    // before the export: MAG goes to first and COND to second.
    set.data->m_strExportFile = first.string();
    set.other->m_strExportFile = second.string();
    SilentProgress progress;
    // The common name is still an argument here. It is a third name in the same folder, different
    // from x.dat's neighbours first and second as long as neither of them is called that.
    const int result = ExportChannelFiles(*set.gps, kFormatSurfer, 1,
                                          (first.parent_path() / "x.dat").string(), progress);
    // No progress count is given, as this run has no cancel.
    return {result == 1, messages.last()};
}

// The export dialog's choice for a time-merged set (its model checks the names against the
// open documents), then the export it starts.
Outcome RunExportDialog(const std::vector<fs::path>& inputs, const fs::path& output, bool cancel) {
    test::ScriptedMessages messages;
    MergedSet set(inputs);
    AirborneSensorDefModel model(*set.gps);
    // A refusal by the model, here or in ExportNow, ends the run before any export starts. It is
    // reported as a failure with the last message said and no progress count.
    if (!model.Build()) return {false, messages.last()};
    TChannelExportChoice choice;
    // The name has to be in the choice before ExportNow, which is where it is checked against the
    // open documents.
    choice.fileName = output.string();
    if (!model.ExportNow(choice, true)) return {false, messages.last()};
    SilentProgress progress;
    if (cancel) CancelOnce(progress, messages, 1);
    // The same choice object that passed ExportNow is handed on, so the export works from what the
    // model accepted and not from a second copy built here.
    const int result = ExportChannels(*set.gps, choice, progress);
    return {result == 1, messages.last(), progress.polls()};
}

// The text only has to be non-empty; the document itself comes from test::ColumnDocument and takes
// just its name from this file.
std::vector<fs::path> ColumnDocumentFile(const TempDir& dir) {
    return {dir.Write("survey.xyz", "the columns\r\n")};
}

// The empty file makes RunPositionExport delete the positions of the document it has built.
std::vector<fs::path> ColumnDocumentWithoutPositions(const TempDir& dir) {
    return {dir.Write("survey.xyz", "")};
}

Outcome RunPositionExport(const std::vector<fs::path>& inputs, const fs::path& output,
                          bool cancel) {
    test::ScriptedMessages messages;
    ResetSettings();
    auto doc = test::ColumnDocument(false, true);
    doc->SetPathName(inputs[0].string());
    // Positions 0, 1 and 2 are deleted in rising order. This relies on Delete leaving the later
    // positions at their index: after Delete(0) the next one asked for is 1, not 0 again.
    if (StandsForNoRows(inputs[0]))
        for (int i = 0; i < 3; ++i) doc->m_pPositionArray->Delete(i);
    SilentProgress progress;
    if (cancel) CancelOnce(progress, messages, 2);  // after the first line's rows
    const int result = ExportPositions(*doc, kFormatText, output.string(), progress);
    return {result == 1, messages.last(), progress.polls()};
}

// A two-line survey, or one with nothing recorded where its file is empty.
std::vector<fs::path> SurveyFile(const TempDir& dir) {
    return {dir.Write("survey.stn", "the survey\r\n")};
}

// The empty file makes BuiltSurvey leave out TwoLines, so the document is named and has its export
// settings but holds no reading.
std::vector<fs::path> SurveyWithoutReadings(const TempDir& dir) {
    return {dir.Write("survey.stn", "")};
}

// Names the document and chooses its columns in one place. The document lives inside the builder,
// so the BuiltSurvey has to outlast the export that is given built.survey.doc.
struct BuiltSurvey {
    explicit BuiltSurvey(const fs::path& file) {
        if (!StandsForNoRows(file)) survey.TwoLines();
        survey.doc.SetPathName(file.string());
        TExportSettings& e = survey.doc.m_pGrid->m_export;
        // The sensor type and the argument of AllowedColumnsForLayout below are the same 2. Change
        // them together, or the allowed columns will belong to another layout than the one
        // exported.
        e.m_nSensorType = 2;
        // Three columns are asked for: X, Y and the first reading. The flags are joined with a
        // bitwise or and cast to the signed type of the mask field.
        e.m_nColumnMask = static_cast<int32_t>(kColumnX | kColumnY | kColumnReading1);
        e.m_nAllowedMask = AllowedColumnsForLayout(2);
    }
    test::SurveyBuilder survey;
};

Outcome RunColumnExport(const std::vector<fs::path>& inputs, const fs::path& output, bool cancel) {
    test::ScriptedMessages messages;
    BuiltSurvey built(inputs[0]);
    SilentProgress progress;
    // TwoLines gives two lines, so the second is the last place where a cancel can come between
    // lines with one of them already dealt with.
    if (cancel) CancelOnce(progress, messages, 2);  // at the second line
    const int result = ExportSurfer(built.survey.doc, output.string(), progress);
    return {result == 1, messages.last(), progress.polls()};
}

// A survey with two field notes, or none where its file is empty.
std::vector<fs::path> NotedSurveyFile(const TempDir& dir) {
    return {dir.Write("survey.stn", "the survey\r\n")};
}

// Differs from NotedSurveyFile only in being empty, which RunFieldNotesExport takes as a document
// without notes.
std::vector<fs::path> SurveyWithoutNotes(const TempDir& dir) {
    return {dir.Write("survey.stn", "")};
}

// The cancel flag has no name because this export takes no progress object; its row says so with
// cancels = false.
Outcome RunFieldNotesExport(const std::vector<fs::path>& inputs, const fs::path& output, bool) {
    test::ScriptedMessages messages;
    SurveyDoc doc;
    doc.SetPathName(inputs[0].string());
    // The array is made in both cases, so a survey without notes has an empty array and not a null
    // pointer.
    doc.m_pFieldNoteArray = std::make_unique<TFieldNoteArray>();
    if (!StandsForNoRows(inputs[0]))
        for (const char* text : {"OUTCROP", "old well head"}) {
            // The two notes differ only in their text, which is set after construction.
            TFieldNote note(1, 1000.0, 0, 0, TPause::kNoteTag);
            note.SetText(text);
            doc.m_pFieldNoteArray->Add(note);
        }
    // The same {0, 1} is passed whether or not the notes were added, so the empty case asks for
    // two notes of an empty array.
    const int result = ExportFieldNotes(doc, {0, 1}, output.string());
    return {result == 1, messages.last()};
}

// Save As of a two-line survey. The document is what is saved, so an empty one is saved as
// such (no empty-input case), and Save writes over the document's own file by design.
Outcome RunStationSave(const std::vector<fs::path>&, const fs::path& output, bool cancel) {
    // The inputs are not used and the document gets no path name from them, so output is a new
    // name for it, as in a Save As.
    test::ScriptedMessages messages;
    test::SurveyBuilder survey;
    survey.TwoLines();
    SilentProgress progress;
    if (cancel) CancelOnce(progress, messages, 1);
    const int result = WriteStnFile(survey.doc, output.string(), 1, progress);
    return {result == 1, messages.last(), progress.polls()};
}

// The resistivity survey as the instrument writes it, opened as File > Open does.
class ResistivitySurvey : public test::ImporterFixture {
public:
    // The importer is registered by the fixture, and it must be there before LoadDocument can
    // recognise the instrument's file.
    ResistivitySurvey() : ImporterFixture("t430-ascii", RegisterT430AsciiImporter) {}
    // Returns null when the file cannot be loaded; the caller then reads the reason from said(). A
    // loaded document is given the name of its file, so that the export knows which file it came
    // from.
    std::unique_ptr<SurveyDoc> Open(const fs::path& file) {
        auto doc = LoadDocument(file, test::StationLoad(kT430HeaderMapped));
        if (doc) doc->SetPathName(file.string());
        return doc;
    }
    // Reads the fixture's own messages. The runners use it for failures that happen before they
    // set up a ScriptedMessages of their own.
    std::string said() const { return messages.last(); }
};

// Here the content counts, unlike the files of the rows above: ResistivitySurvey::Open really
// parses it.
std::vector<fs::path> ResistivityFile(const TempDir& dir) {
    return {dir.Write("resistivity.stn", test::ResistivityStationFile())};
}

// The same lines and marks without a reading: the lines give no point.
std::vector<fs::path> ResistivityWithoutReadings(const TempDir& dir) {
    // Lines that begin with "0 " are the readings and are dropped; the rest are kept in order. The
    // rfind from position 0 tests only the start of a line, so "0 12" goes and "10 5" stays. Since
    // getline removes the newline, it is put back for each line kept.
    std::istringstream in(test::ResistivityStationFile());
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("0 ", 0) != 0) kept += line + "\n";
    return {dir.Write("resistivity.stn", kept)};
}

Outcome RunResvColumns(const std::vector<fs::path>& inputs, const fs::path& output, bool cancel) {
    ResistivitySurvey opener;
    auto doc = opener.Open(inputs[0]);
    if (!doc) return {false, opener.said()};
    ResvLineData data;
    // The pairs {0, 1} and {0, 0} are the values RunInversionExport gives as notes and receivers,
    // so both resistivity rows work on the same part of the survey.
    if (!GetResvLineData(*doc, {0, 1}, {0, 0}, 0, kResvAllExtras, data))
        return {false, opener.said()};
    // Set up only now, after the last use of opener.said(). Failures in opening and collecting are
    // read from the fixture, and those in writing from here.
    test::ScriptedMessages messages;
    SilentProgress progress;
    if (cancel) CancelOnce(progress, messages, 1);
    const int result = WriteResvColumnFile(*doc, data, output.string(), {}, progress);
    return {result == 1, messages.last(), progress.polls()};
}

// The inversion export's questions answered with RES2DINV along the lines' mean direction.
class Res2dinvAnswers final : public IResvInversionDialogs {
public:
    explicit Res2dinvAnswers(std::string file) : m_file(std::move(file)) {}
    // Returning true accepts the dialog. The format picked here decides which of the two parameter
    // dialogs below applies.
    bool ChooseExportType(TResvExportChoice& choice) override {
        choice.format = kResvRes2dinv;
        choice.orientation = kResvAverageDirection;
        return true;
    }
    // Declines, as the format chosen above is RES2DINV and not Interpex.
    bool EditInterpex(TInterpexParams&) override { return false; }
    // This is how the output path reaches the export: ExportResvInversionFile has no argument for
    // it, so the name is given as the user would give it in the dialog.
    bool EditRes2dinv(TRes2dinvParams& params) override {
        params.file = m_file;
        return true;
    }

private:
    std::string m_file;
};

Outcome RunInversionExport(const std::vector<fs::path>& inputs, const fs::path& output,
                           bool cancel) {
    ResistivitySurvey opener;
    auto doc = opener.Open(inputs[0]);
    if (!doc) return {false, opener.said()};
    test::ScriptedMessages messages;
    TResvInversionSource source;
    // The source only borrows the document; doc keeps ownership and must live until the export
    // returns.
    source.doc = doc.get();
    source.notes = {0, 1};
    source.receivers = {0, 0};
    source.plotKind = 1;
    Res2dinvAnswers answers(output.string());
    SilentProgress progress;
    if (cancel) CancelOnce(progress, messages, 1);
    const int result = ExportResvInversionFile(source, answers, progress);
    return {result == 1, messages.last(), progress.polls()};
}

// A field left out of a row keeps its default. Rows whose inputs only name documents made in code
// set readsInputs to false; the resistivity rows leave it out because they open their file. A row
// sets cancels to false when its runner ignores the cancel flag. The initializers must follow the
// order in which the fields are declared.
const Rows kExportRows{
    {.name = "File > Export, channels",
     .source = "src/export/channels/channel_export.cpp",
     .makeInputs = MergedSetFiles,
     .run = RunChannelExport,
     .makeEmptyInputs = MergedSetWithoutReadings,
     .runTwoOutputs = RunSeparateChannelFiles,
     .cancelKeepsCutShort = true,
     .readsInputs = false},
    {.name = "File > Export dialog of a time-merged set",
     .source = "src/export/channels/airborne_sensor_def_model.cpp",
     .makeInputs = MergedSetFiles,
     .run = RunExportDialog,
     .makeEmptyInputs = MergedSetWithoutReadings,
     .cancelKeepsCutShort = true,
     .readsInputs = false},
    {.name = "File > Export, positions of a column document",
     .source = "src/export/channels/position_export.cpp",
     .makeInputs = ColumnDocumentFile,
     .run = RunPositionExport,
     .makeEmptyInputs = ColumnDocumentWithoutPositions,
     .cancelKeepsCutShort = true,
     .readsInputs = false},
    {.name = "File > Export, Surfer or Geosoft columns of a survey",
     .source = "src/export/column_export/column_export.cpp",
     .makeInputs = SurveyFile,
     .run = RunColumnExport,
     .makeEmptyInputs = SurveyWithoutReadings,
     .readsInputs = false},
    {.name = "Export Field Notes",
     .source = "src/export/field_notes/field_notes_export.cpp",
     .makeInputs = NotedSurveyFile,
     .run = RunFieldNotesExport,
     .makeEmptyInputs = SurveyWithoutNotes,
     .cancels = false,
     .readsInputs = false},
    {.name = "Save and Save As of a station file",
     .source = "src/export/station_save/stn_save.cpp",
     .run = RunStationSave},
    {.name = "Resistivity lines as Surfer or Geosoft columns",
     .source = "src/export/resistivity/resv_column_file.cpp",
     .makeInputs = ResistivityFile,
     .run = RunResvColumns,
     .makeEmptyInputs = ResistivityWithoutReadings},
    {.name = "Resistivity lines for the inversion programs",
     .source = "src/export/resistivity/inversion_export.cpp",
     .makeInputs = ResistivityFile,
     .run = RunInversionExport,
     .makeEmptyInputs = ResistivityWithoutReadings},
};

}  // namespace
}  // namespace tarvex::saving
