/*
 * Cuts the path at two offsets, the start of its last component and the start of that component's
 * extension, so directory, title and extension joined in order give the path back.
 */
#include "model/files/path_name.h"

namespace tarvex {

int CPathName::IsUNC() const { return m_strPath.rfind("//", 0) == 0 ? 1 : 0; }

int CPathName::IsRelative() const { return !m_strPath.empty() && m_strPath[0] == '/' ? 0 : 1; }

std::string::size_type CPathName::NameStart() const {
    const auto slash = m_strPath.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

std::string::size_type CPathName::ExtensionStart() const {
    const auto dot = m_strPath.rfind('.');
    // A dot in a folder name does not count: in "/a.b/line5" the dot is at 2 and the name starts
    // at 5, so the extension starts at the end, 10, and is empty.
    return dot == std::string::npos || dot < NameStart() ? m_strPath.size() : dot;
}

std::string CPathName::GetDirectory() const { return m_strPath.substr(0, NameStart()); }

std::string CPathName::GetFileTitle() const {
    const auto start = NameStart();
    return m_strPath.substr(start, ExtensionStart() - start);
}

std::string CPathName::GetExtension() const { return m_strPath.substr(ExtensionStart()); }

}  // namespace tarvex
