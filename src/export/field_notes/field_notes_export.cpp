#include "export/field_notes/field_notes_export.h"

#include <cstdio>

#include "model/containers/field_note_array.h"
#include "model/document/survey_doc.h"
#include "model/time/time_code.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"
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

std::string FieldNotesFileText(const SurveyDoc& doc, const std::vector<int>& noteIndexes) {
    std::string text = "X_POSITION Y_POSITION NOTE TIME DATE\r\n";
    const TFieldNoteArray* notes = doc.m_pFieldNoteArray.get();
    if (!notes) return text;
    for (int i : noteIndexes) {
        if (i < 0 || i > notes->GetLastIndex()) continue;
        const TFieldNote note = notes->GetAt(i);
        const FieldNoteFields f = FormatFieldNote(doc, note);
        text += f.x + ' ' + f.y + " \"" + note.GetText() + "\" " + f.time + "  " + f.date + "\r\n";
    }
    return text;
}

int ExportFieldNotes(const SurveyDoc& doc, const std::vector<int>& noteIndexes,
                     const std::string& path) {
    AtomicFile file(path);
    if (!file.Open() || !file.Write(FieldNotesFileText(doc, noteIndexes)) || !file.Commit()) {
        ShowMessage(file.errorText(), MsgIcon::Stop);
        return 0;
    }
    return 1;
}

}  // namespace tarvex
