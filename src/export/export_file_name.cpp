/*
 * Builds the proposed path of an export file by text work alone, without looking at the disk.
 */
#include "export/export_file_name.h"

#include "export/export_format.h"

namespace tarvex {

std::string ExportExtension(int exportType) { return ExportFormatOrText(exportType).extension; }

std::string MakeExportFileName(int exportType, const std::string& path, bool folderMode,
                               const std::string& extension) {
    const std::string ext = extension.empty() ? ExportExtension(exportType) : extension;
    const size_t slash = path.find_last_of("/\\");
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (folderMode) return path.substr(0, nameStart) + "*." + ext;
    const size_t dot = path.find_last_of('.');
    // A last dot before nameStart belongs to a folder: for Surfer, data.v2/line7 becomes
    // data.v2/line7.dat, while data.v2/line7.abc also becomes data.v2/line7.dat.
    if (dot == std::string::npos || dot < nameStart) return path + "." + ext;
    return path.substr(0, dot + 1) + ext;
}

}  // namespace tarvex
