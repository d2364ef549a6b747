// What the path-to-UTM conversion learns from its source file before it runs: the
// coordinate system, and for an inversion export file the linear transformation its first
// line records ("Xutm=X*a+b Yutm=X*c+d", or with Y terms on a 3-D grid).
#pragma once

#include <string>

#include "positioning/path_to_utm.h"

namespace tarvex {

enum class ExportFileKind { Unreadable, NoTransformation, TwoD, ThreeD };
// The kind of an inversion export file by its first line.
ExportFileKind ExportFileKindOf(const std::string& path);

// Reads the source file of the request's conversion type into its coordinate system and
// coefficients. False with the message the user sees when the file is unreadable or is not
// an inversion export file.
bool ReadConversionSource(PathToUtmRequest& request, std::string& message);

}  // namespace tarvex
