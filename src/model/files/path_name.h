// A path split into its parts, '/' being the only separator. There are no drives on this
// system: the drive part is always empty. The parts keep their separators: the directory
// its leading and trailing '/', the extension its dot.
#pragma once

#include <string>

namespace tarvex {

class CPathName {
public:
    CPathName() = default;
    explicit CPathName(std::string path) : m_strPath(std::move(path)) {}

    const std::string& GetPath() const { return m_strPath; }

    // 1 for a path starting with "//" (a network path).
    int IsUNC() const;
    // 1 unless the path starts with '/' (an empty path is relative).
    int IsRelative() const;

    std::string GetDrive() const { return {}; }
    // Up to and including the last '/', empty for a bare file name.
    std::string GetDirectory() const;
    // The last component without its extension.
    std::string GetFileTitle() const;
    // From the last '.' of the last component on, empty when there is none.
    std::string GetExtension() const;
    // The folder of the path, ending in '/' (empty for a bare file name).
    std::string GetDriveDir() const { return GetDrive() + GetDirectory(); }
    std::string GetFileName() const { return GetFileTitle() + GetExtension(); }

private:
    std::string::size_type NameStart() const;
    std::string::size_type ExtensionStart() const;

    std::string m_strPath;
};

}  // namespace tarvex
