/*
 * Turns each filled note into a numbered command line, writes it byte by byte to a serial port and
 * closes with an end line. The first byte that fails stops the sending, so the end line goes out
 * only when the lines before it were written. Saving and loading use another text form, where a
 * note's place in the file is its number.
 */
#include "instruments/serial/field_notes.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/atomic_file.h"
#include "platform/com_port.h"
#include "platform/message_box.h"
#include "platform/unique_file.h"

namespace tarvex {

namespace {

constexpr double kByteTimeout = 100;

bool SendLine(TComPort* port, const std::string& line, double linePause) {
    for (char c : line) {
        if (ComWriteByte(port, static_cast<unsigned char>(c), kByteTimeout) != 0) {
            ShowMessage("COM write error. Please check connection and try again\n.", MsgIcon::Stop);
            return false;
        }
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(linePause));
    return true;
}

}  // namespace

std::string FieldNoteLine(int n, const std::string& note) {
    char number[16];
    std::snprintf(number, sizeof number, "%2.2d", n);
    // Note 3 with the text "Fence" becomes "T430CMD,03,Fence" and the line end.
    return "T430CMD," + std::string(number) + "," + note + "\n\r";
}

std::string FieldNotesEndLine() { return "T430END\n\r"; }

bool SendFieldNotes(int portIndex, int baud, const FieldNotes& notes, double linePause) {
    TComPort* port = ComOpen(portIndex, baud, 0, 1, 8, 2048, '\n', 0);
    if (!port) {
        ShowMessage("Can not open serial port.\nPlease check port parameters and try again.",
                    MsgIcon::Stop);
        return false;
    }
    bool ok = true;
    for (int n = 1; n <= kFieldNoteCount && ok; ++n) {
        const std::string& note = notes[static_cast<std::size_t>(n - 1)];
        // Skipping does not renumber: with only notes 1 and 3 filled, the lines sent carry 01 and
        // 03.
        if (note.empty()) continue;
        // 200 characters still go out, 201 do not. A skipped note leaves ok true, so the function
        // can still return true.
        if (note.size() > kFieldNoteMaxLength) {
            ShowMessage("Field note " + std::to_string(n) + " is too long. Skipped.",
                        MsgIcon::Information);
            continue;
        }
        ok = SendLine(port, FieldNoteLine(n, note), linePause);
    }
    if (ok) ok = SendLine(port, FieldNotesEndLine(), linePause);
    ComClose(port);
    return ok;
}

bool SaveFieldNotes(const std::string& path, const FieldNotes& notes) {
    std::string text;
    for (const std::string& note : notes) text += note + "\r\n";
    // Through a temporary file: a full disk or a failed write keeps the notes saved before.
    AtomicFile file(path);
    if (file.Open() && file.Write(text) && file.Commit()) return true;
    ShowMessage("Cannot save the field notes to\n" + path + "\n" + file.reason(), MsgIcon::Stop);
    return false;
}

bool LoadFieldNotes(const std::string& path, FieldNotes& notes) {
    UniqueFile file = OpenUniqueFile(path, "rb");
    // The caller's notes are untouched when the file cannot be opened; after this they are
    // overwritten.
    if (!file) return false;
    // A line is one note however long it is: a long note must not spill into the next ones.
    for (std::string& note : notes) {
        note.clear();
        // An int, so that EOF stays distinct from a byte of value 255.
        int c = 0;
        while ((c = std::fgetc(file.get())) != EOF && c != '\n') note += static_cast<char>(c);
        if (!note.empty() && note.back() == '\r') note.pop_back();
    }
    return true;
}

}  // namespace tarvex
