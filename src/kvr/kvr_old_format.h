// Old-format KVR databases (an extra leading file header) and their conversion to the new
// format, the only one the external tools and the line edits accept.
#pragma once

#include <string>

namespace tarvex::kvr {

// True when the file starts with the old format's file header.
bool IsOldFormatFile(const std::string& path);

// Rewrites the database without its file header, the last line's LastDataIndex raised by
// one, through a temporary file in the database's folder renamed over it. False, after a
// message, when the file cannot be read or the new file cannot be written; the database
// is then unchanged.
bool ConvertKvrToNewFormat(const std::string& path);

// Who asks before a conversion: the line edits work on the current document's database,
// the tool dialogs on the one the user selected.
enum class ConversionAsker { CurrentFile, SelectedFile };

// For a new-format file: true at once. For an old-format one: asks whether to convert;
// true only when the user agreed and the conversion worked (a refusal is told why).
bool EnsureNewFormat(const std::string& path, ConversionAsker asker);

}  // namespace tarvex::kvr
