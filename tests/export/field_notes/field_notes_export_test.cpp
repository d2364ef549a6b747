/*
 * Checks the export of field notes as text: the layout of the rows, the decimals of the
 * coordinates, and what happens to files on disk when the export succeeds or is refused. The tests
 * share a document of two notes, and choose notes by their index in its array. A refused export
 * returns 0, tells the user why and leaves existing files alone.
 */
#include "export/field_notes/field_notes_export.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/containers/field_note_array.h"
#include "model/document/survey_doc.h"
#include "model/time/time_code.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using test::ScriptedMessages;
using test::TempDir;

// Coordinates are in the document's stored units, not in the units written: in the fixture's
// document an x of 50012.345 comes out as 500.12.
TFieldNote Note(const char* text, double x, double y, double time) {
    TFieldNote note(1, time, 0, 0, TPause::kNoteTag);
    note.SetText(text);
    note.SetX(x);
    note.SetY(y);
    return note;
}

class FieldNotesExport : public ::testing::Test {
protected:
    // The base year must match the one given to TimeCodeFromFields, because the export needs it to
    // turn the time codes back into dates.
    FieldNotesExport() {
        doc.m_nBaseYear = 16;
        doc.m_pFieldNoteArray = std::make_unique<TFieldNoteArray>();
        // 3 April 2016, 08:15:42.5
        const double t = TimeCodeFromFields(8, 15, 42, 50, 4, 3, 16, 16);
        doc.m_pFieldNoteArray->Add(Note("OUTCROP", 50012.345, 450000.0, t));
        // Time codes count tenths of a second, so adding 10 makes this note one second later:
        // 08:15:43.500 in the file.
        doc.m_pFieldNoteArray->Add(Note("old well head", 100, -250, t + 10));
    }
    ScriptedMessages messages;
    SurveyDoc doc;
};

// Rows follow the order of the indexes passed in, not time or array order, so {1, 0} puts the
// later note first.
TEST_F(FieldNotesExport, ChosenNotesInTheGivenOrder) {
    EXPECT_EQ(
        "X_POSITION Y_POSITION NOTE TIME DATE\r\n"
        "1.00 -2.50 \"old well head\" 08:15:43.500  04/03/16\r\n"
        "500.12 4500.00 \"OUTCROP\" 08:15:42.500  04/03/16\r\n",
        FieldNotesFileText(doc, {1, 0}));
}

TEST_F(FieldNotesExport, DegreesKeepEightDecimalsUnlessProjected) {
    doc.m_bGeographic = 1;
    // Stored degrees are divided by this scale: -793832123 / 10000000 = -79.3832123, written with
    // eight decimals.
    doc.m_dCoordScale = 10000000.0;
    // A copy is changed here, so the document's own note keeps its coordinates.
    TFieldNote note = doc.m_pFieldNoteArray->GetAt(0);
    note.SetX(-793832123.0);
    note.SetY(436532000.0);
    EXPECT_EQ("-79.38321230", FormatFieldNote(doc, note).x);
    EXPECT_EQ("43.65320000", FormatFieldNote(doc, note).y);
    // With this flag set the same value is still divided by the scale but gets two decimals, even
    // though the document stays geographic.
    doc.m_bGpsCorrected = 1;
    EXPECT_EQ("-79.38", FormatFieldNote(doc, note).x);
}

TEST_F(FieldNotesExport, WritesTheFileAndReportsAnUnwritableOne) {
    TempDir dir;
    ASSERT_EQ(1, ExportFieldNotes(doc, {0}, (dir / "notes.dat").string()));
    EXPECT_EQ(FieldNotesFileText(doc, {0}), TempDir::Read(dir / "notes.dat"));
    EXPECT_TRUE(messages.requests().empty());

    // The parent folder does not exist, so the file cannot be opened for writing; the single
    // message must name the full path.
    const auto missing = dir / "no such folder" / "notes.dat";
    EXPECT_EQ(0, ExportFieldNotes(doc, {0}, missing.string()));
    ASSERT_EQ(1u, messages.requests().size());
    EXPECT_NE(std::string::npos, messages.requests()[0].text.find(missing.string()));
}

// Neither a choice of no note the document holds nor the document's own file may replace
// what the user had.
TEST_F(FieldNotesExport, NoNoteOrTheDocumentsOwnFileLeavesTheFileAsItWas) {
    TempDir dir;
    const auto earlier = dir.Write("notes.dat", "earlier notes\r\n");
    const auto own = dir.Write("survey.dat", "the survey\r\n");
    doc.SetPathName(own.string());
    const struct {
        const char* what;
        std::vector<int> notes;
        // The last case spells the document's file with an extra ./ in it, so the export has to
        // recognise the same file under another spelling; comparing the strings would let the
        // survey be overwritten.
        std::filesystem::path path;
        std::string message;
    } cases[] = {
        {"no note",
         {},
         earlier,
         "Nothing was written to " + earlier.string() + "; it is unchanged."},
        {"a note the document lost",
         {7},
         earlier,
         "Nothing was written to " + earlier.string() + "; it is unchanged."},
        {"the document's file",
         {0},
         dir / "./survey.dat",
         "The output file " + (dir / "./survey.dat").string() +
             " is the file of the open document " + own.string() + "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(0, ExportFieldNotes(doc, c.notes, c.path.string()));
        EXPECT_EQ(c.message, messages.last());
        EXPECT_EQ("earlier notes\r\n", TempDir::Read(earlier));
        EXPECT_EQ("the survey\r\n", TempDir::Read(own));
        // The folder must hold just the two files from the start, so a refused export may leave no
        // temporary or partial file behind.
        EXPECT_EQ((std::vector<std::string>{"notes.dat", "survey.dat"}), dir.Entries());
    }
}

}  // namespace
}  // namespace tarvex
