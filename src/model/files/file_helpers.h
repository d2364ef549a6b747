// Small helpers around open files, disks and text lines.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace tarvex {

// Length of an open stream; its position is left where it was. -1 when it cannot be told.
long GetFileLength(std::FILE* stream);

// Bytes free for this user on the file system holding `path`; 0.0 when it cannot be asked.
double GetDriveFreeBytes(const std::string& path);

// Rewrites a text line as its tokens (split at blanks, tabs, line ends and commas), each
// followed by one blank, so that columns can be scanned by position: "1.5,\t2  3\n" becomes
// "1.5 2 3 ". A text without tokens is left as it was.
void NormalizeSeparators(std::string& text);
// The same on a C text in a buffer of `capacity` bytes; a result that would not fit is cut
// at the buffer's end.
void NormalizeSeparators(char* text, std::size_t capacity);

}  // namespace tarvex
