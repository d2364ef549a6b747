#include "instruments/serial/field_notes.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/com_port.h"
#include "platform/message_box.h"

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
        if (note.empty()) continue;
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
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file != nullptr;
    int error = errno;
    for (const std::string& note : notes) {
        if (!ok) break;
        ok = std::fprintf(file, "%s\r\n", note.c_str()) >= 0;
        error = errno;
    }
    if (file && std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok)
        ShowMessage("Cannot save the field notes to\n" + path + "\n" + std::strerror(error),
                    MsgIcon::Stop);
    return ok;
}

bool LoadFieldNotes(const std::string& path, FieldNotes& notes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    for (std::string& note : notes) {
        char line[399];
        if (!std::fgets(line, sizeof line, file)) {
            note.clear();
            continue;
        }
        std::string text(line);
        const std::size_t lf = text.find('\n');
        if (lf != std::string::npos) text.erase(lf);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        note = text;
    }
    std::fclose(file);
    return true;
}

}  // namespace tarvex
