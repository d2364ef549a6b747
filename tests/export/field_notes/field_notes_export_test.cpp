#include "export/field_notes/field_notes_export.h"

#include <memory>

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

TFieldNote Note(const char* text, double x, double y, double time) {
    TFieldNote note(1, time, 0, 0, TPause::kNoteTag);
    note.SetText(text);
    note.SetX(x);
    note.SetY(y);
    return note;
}

class FieldNotesExport : public ::testing::Test {
protected:
    FieldNotesExport() {
        doc.m_nBaseYear = 16;
        doc.m_pFieldNoteArray = std::make_unique<TFieldNoteArray>();
        // 3 April 2016, 08:15:42.5
        const double t = TimeCodeFromFields(8, 15, 42, 50, 4, 3, 16, 16);
        doc.m_pFieldNoteArray->Add(Note("OUTCROP", 50012.345, 450000.0, t));
        doc.m_pFieldNoteArray->Add(Note("old well head", 100, -250, t + 10));
    }
    ScriptedMessages messages;
    SurveyDoc doc;
};

TEST_F(FieldNotesExport, ChosenNotesInTheGivenOrder) {
    EXPECT_EQ(
        "X_POSITION Y_POSITION NOTE TIME DATE\r\n"
        "1.00 -2.50 \"old well head\" 08:15:43.500  04/03/16\r\n"
        "500.12 4500.00 \"OUTCROP\" 08:15:42.500  04/03/16\r\n",
        FieldNotesFileText(doc, {1, 0}));
}

TEST_F(FieldNotesExport, DegreesKeepEightDecimalsUnlessProjected) {
    doc.m_bGeographic = 1;
    doc.m_dCoordScale = 10000000.0;
    TFieldNote note = doc.m_pFieldNoteArray->GetAt(0);
    note.SetX(-793832123.0);
    note.SetY(436532000.0);
    EXPECT_EQ("-79.38321230", FormatFieldNote(doc, note).x);
    EXPECT_EQ("43.65320000", FormatFieldNote(doc, note).y);
    doc.m_bGpsCorrected = 1;
    EXPECT_EQ("-79.38", FormatFieldNote(doc, note).x);
}

TEST_F(FieldNotesExport, WritesTheFileAndReportsAnUnwritableOne) {
    TempDir dir;
    ASSERT_EQ(1, ExportFieldNotes(doc, {0}, (dir / "notes.dat").string()));
    EXPECT_EQ(FieldNotesFileText(doc, {0}), TempDir::Read(dir / "notes.dat"));
    EXPECT_TRUE(messages.requests().empty());

    const auto missing = dir / "no such folder" / "notes.dat";
    EXPECT_EQ(0, ExportFieldNotes(doc, {0}, missing.string()));
    ASSERT_EQ(1u, messages.requests().size());
    EXPECT_NE(std::string::npos, messages.requests()[0].text.find(missing.string()));
}

}  // namespace
}  // namespace tarvex
