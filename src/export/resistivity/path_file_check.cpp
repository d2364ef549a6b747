/*
 * Tests only that a path file opens, not what it holds; an empty name is refused without a call to
 * fopen.
 */
#include "export/resistivity/path_file_check.h"

#include <cstdio>

#include "platform/message_box.h"

namespace tarvex {

bool CheckPathFileReadable(const std::string& path) {
    std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
    if (file) {
        std::fclose(file);
        return true;
    }
    ShowMessage("Cannot open path file.\n Please correct and try again.", MsgIcon::Warning);
    return false;
}

}  // namespace tarvex
