// Whether a [File] Type read from the settings file names a line of File > Open, and which.
// The lines are the registered file formats', which live above the settings; the shell
// answers for them once it has registered its formats. Until then the numbers of the
// program's own lines (1-18) are known; any other number loads as the first line.
#pragma once

#include <functional>
#include <string>

namespace tarvex {

std::function<bool(int storedType)>& OpenLineKnown();

// The key of the line a [File] Type names; empty when no line has it. The binary dumps' format
// asks it whether the stored choice is its Aurix line, which a dump it claims keeps.
std::function<std::string(int storedType)>& OpenLineKeyOf();
inline constexpr char kAurixBinaryLine[] = "aurix-binary";

}  // namespace tarvex
