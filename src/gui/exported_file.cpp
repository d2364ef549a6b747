#include "gui/exported_file.h"

#include <sys/stat.h>

#include <utility>

#include "gui/main_window.h"

namespace tarvex {

ExportedFileNote::ExportedFileNote(std::string path)
    : m_path(std::move(path)), m_before(StampOf(m_path)) {}

ExportedFileNote::Stamp ExportedFileNote::StampOf(const std::string& path) {
    struct stat s {};
    if (path.empty() || ::stat(path.c_str(), &s) != 0) return {};
    return {true, s.st_dev, s.st_ino,
            static_cast<long long>(s.st_mtim.tv_sec) * 1000000000LL + s.st_mtim.tv_nsec};
}

int ExportedFileNote::Report(int result) const {
    if (!result) return result;
    const Stamp after = StampOf(m_path);
    // The saving path moves a new file over the target: a written target is another file.
    if (!after.exists || after == m_before) return result;
    if (IMainWindow* main = TheMainWindow())
        main->ShowStatusMessage(wxString::FromUTF8(ExportedToText(m_path)));
    return result;
}

std::string ExportedToText(const std::string& path) { return "Exported to " + path; }

}  // namespace tarvex
