#include "export/field_notes/field_notes_export.h"

#include <cstdio>

#include "model/containers/field_note_array.h"
#include "model/document/survey_doc.h"
#include "model/time/time_code.h"
#include "platform/message_box.h"
#include "platform/output_set.h"
#include "platform/seconds_date_text.h"

namespace tarvex {
namespace {

std::string Format(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

FieldNoteFields FormatFieldNote(const SurveyDoc& doc, const TFieldNote& note) {
    // Degrees need more decimals than metres to tell notes apart.
    const bool degrees = doc.m_bGeographic && !doc.m_bGpsCorrected;
    const char* format = degrees ? "%.8lf" : "%.2lf";
    FieldNoteFields fields;
    fields.x = Format(format, note.GetX() / doc.m_dCoordScale);
    fields.y = Format(format, note.GetY() / doc.m_dCoordScale);
    TDateTimeParts parts;
    TimeCodeToDateTime(parts, note.GetTime(), doc.m_nBaseYear);
    char buffer[64];
    // The fraction is written as milliseconds: a three-digit field of hundredths would turn
    // half a second into ".050".
    std::snprintf(buffer, sizeof buffer, "%.2d:%.2d:%.2d.%.3d", parts.hour, parts.minute,
                  parts.second, static_cast<int>(parts.milliseconds));
    fields.time = buffer;
    // Read back as a column file, which takes two-digit years as 1951-2050.
    std::snprintf(buffer, sizeof buffer, "%.2d/%.2d/%.2ld", parts.month, parts.day,
                  DateTextYear(parts.fullYear));
    fields.date = buffer;
    return fields;
}

namespace {

constexpr const char* kFieldNotesHeader = "X_POSITION Y_POSITION NOTE TIME DATE\r\n";

// The file's line of each chosen note that the document holds, in the given order.
std::vector<std::string> FieldNoteLines(const SurveyDoc& doc, const std::vector<int>& noteIndexes) {
    std::vector<std::string> lines;
    const TFieldNoteArray* notes = doc.m_pFieldNoteArray.get();
    if (!notes) return lines;
    for (int i : noteIndexes) {
        if (i < 0 || i > notes->GetLastIndex()) continue;
        const TFieldNote note = notes->GetAt(i);
        const FieldNoteFields f = FormatFieldNote(doc, note);
        lines.push_back(f.x + ' ' + f.y + " \"" + note.GetText() + "\" " + f.time + "  " + f.date +
                        "\r\n");
    }
    return lines;
}

}  // namespace

std::string FieldNotesFileText(const SurveyDoc& doc, const std::vector<int>& noteIndexes) {
    std::string text = kFieldNotesHeader;
    for (const std::string& line : FieldNoteLines(doc, noteIndexes)) text += line;
    return text;
}

int ExportFieldNotes(const SurveyDoc& doc, const std::vector<int>& noteIndexes,
                     const std::string& path) {
    OutputSet run;
    const std::size_t out = run.AddOutput(path);
    bool written = run.Open() && run.Write(out, kFieldNotesHeader);
    for (const std::string& line : FieldNoteLines(doc, noteIndexes))
        written = written && run.WriteRecord(out, line);
    // No note chosen that the document holds: the file the user had stays.
    if (!written) run.Stop(RunEnd::Failed, Partial::Drop, run.errorText());
    if (!written || run.Finish() != RunOutcome::Done) {
        ShowMessage(run.errorText(), MsgIcon::Stop);
        return 0;
    }
    return 1;
}

}  // namespace tarvex
