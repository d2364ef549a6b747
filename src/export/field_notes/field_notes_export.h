// Field notes as a Surfer-style text file: one note per line with its place, its text in
// double quotes (so a text with blanks stays one field), its time and its date.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

class SurveyDoc;
struct TFieldNote;

// Texts of the list columns and of the file fields of one note.
struct FieldNoteFields {
    std::string x, y;  // "%.2lf", or "%.8lf" for positions in degrees
    std::string time;  // "hh:mm:ss.mmm"
    std::string date;  // "mm/dd/yy"
};
FieldNoteFields FormatFieldNote(const SurveyDoc& doc, const TFieldNote& note);

// The file's text for the notes at the given indexes of the document's field-note array,
// in that order. Lines end in CR LF.
std::string FieldNotesFileText(const SurveyDoc& doc, const std::vector<int>& noteIndexes);

// Writes that text over path (through a temporary file). 1 written; 0 when none of the notes
// is the document's, the file cannot be written or is the document's own (each reported):
// the file at path is then as it was.
int ExportFieldNotes(const SurveyDoc& doc, const std::vector<int>& noteIndexes,
                     const std::string& path);

}  // namespace tarvex
