/*
 * Splices the marker into the path as text alone.
 */
#include "positioning/gps_time/corr_name.h"

namespace tarvex {

std::string CorrectedFileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    // In "a.b/base" the last dot precedes the name, so ".corr" goes at the end.
    if (dot == std::string::npos || dot < nameStart) return path + ".corr";
    return path.substr(0, dot) + ".corr" + path.substr(dot);
}

}  // namespace tarvex
