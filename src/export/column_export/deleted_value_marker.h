// What a deleted reading value is written as in column exports, so the row keeps its
// column count.
#pragma once

#include <string>
#include <string_view>

namespace tarvex {

struct ExportFileSettings;

// True when format holds exactly one "%[-][width]s" conversion and otherwise only plain
// text or "%%": anything else would make printf read arguments that are not there.
bool IsSafeMarkerFormat(std::string_view format);

// The marker text from the "DELETED READINGS EXPORT" settings: with "USE DEFAULT" on the
// stored format (or the default one when it is unsafe) with an empty text, else "%12s"
// with the user's text.
std::string DeletedValueMarker(const ExportFileSettings& settings);

}  // namespace tarvex
