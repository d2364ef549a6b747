// The end of an export, told where the user looks: "Exported to <path>" in the main window's
// status bar once a file is in place. A note is taken of the target before the export runs;
// after it, only an export that reports success and left a new or replaced file at the
// target is told (a cancel, a failure or a file left as it was says nothing here).
#pragma once

#include <sys/types.h>

#include <string>

namespace tarvex {

class ExportedFileNote {
public:
    explicit ExportedFileNote(std::string path);
    // Tells where the file went when `result` is nonzero and the target was written since
    // the note was taken. Returns `result`.
    int Report(int result) const;

private:
    struct Stamp {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        long long modified = 0;  // nanoseconds
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const std::string& path);

    std::string m_path;
    Stamp m_before;
};

// "Exported to <path>".
std::string ExportedToText(const std::string& path);

}  // namespace tarvex
