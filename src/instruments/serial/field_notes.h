// The nine field notes of the T-430/431 console: sending them to a console waiting in its
// "DOWNLOAD ALL COMMANDS FROM PC" mode (one-way, byte by byte), and keeping them in a text
// file of nine lines.
#pragma once

#include <array>
#include <string>

namespace tarvex {

constexpr int kFieldNoteCount = 9;
constexpr std::size_t kFieldNoteMaxLength = 200;
using FieldNotes = std::array<std::string, kFieldNoteCount>;

// The speeds of the notes dialog's baud list, in its order.
inline constexpr int kFieldNoteBauds[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                          19200, 38400, 56000, 57600, 115200, 128000, 256000};

// The wire form of note n (1-9): "T430CMD,0n,<text>" followed by LF CR.
std::string FieldNoteLine(int n, const std::string& note);
// The end line "T430END" followed by LF CR.
std::string FieldNotesEndLine();

// Sends every non-empty note (too long ones are skipped with a message) and the end line
// through COM<portIndex + 1>, pausing linePause seconds after each line. False when the
// port did not open or a byte could not be written (both reported).
bool SendFieldNotes(int portIndex, int baud, const FieldNotes& notes, double linePause = 0.1);

// Nine lines with CR LF ends, through the saving path; false (reported, naming the file and
// the reason) when it cannot be written, and the file is then as it was.
bool SaveFieldNotes(const std::string& path, const FieldNotes& notes);
// Nine lines, each one note whatever its length, line ends (LF or CR LF) removed; lines the
// file does not have come back empty. False when the file cannot be opened.
bool LoadFieldNotes(const std::string& path, FieldNotes& notes);

}  // namespace tarvex
