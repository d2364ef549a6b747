#include "platform/input_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace tarvex {

UniqueFile OpenInputFile(const std::string& path, std::string& reason) {
    UniqueFile file = OpenUniqueFile(path, "rb");
    if (!file) {
        reason = std::strerror(errno);
        return file;
    }
    // Asked of the open descriptor, not the name: the answer is about the file opened.
    struct stat st {};
    if (::fstat(::fileno(file.get()), &st) == 0 && S_ISDIR(st.st_mode)) {
        reason = std::strerror(EISDIR);
        return nullptr;
    }
    reason.clear();
    return file;
}

}  // namespace tarvex
