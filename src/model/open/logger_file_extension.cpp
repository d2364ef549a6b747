#include "model/open/logger_file_extension.h"

#include "platform/message_box.h"

namespace tarvex {

int ConfirmLoggerFileExtension(const std::string& path) {
    if (path.size() < 5) return 1;
    const std::string tail = path.substr(path.size() - 4);
    std::string extension;
    if (tail == ".bin" || tail == ".BIN")
        extension = ".bin";
    else if (tail == ".stn" || tail == ".dnl")  // the upper-case forms are not asked about
        extension = tail;
    else
        return 1;
    const std::string question =
        "You are trying to onen " + extension + " file as Quenda NT/Sarvo file. Are you sure?";
    return ShowMessage(question, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) ==
                   MsgAnswer::Yes
               ? 1
               : 0;
}

bool IsAuxiliaryLoggerFile(const std::string& path) {
    // The file's own name only: a folder named "x.kvr.d" says nothing about its files.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    for (const char* part : {"INTERPOLATOR", ".kvr", ".lst"})
        if (name.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace tarvex
