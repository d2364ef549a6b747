// Column names and fields of text data files whose columns are separated by blanks, commas
// or tabs (inversion model exports and the like).
#pragma once

#include <string>
#include <vector>

namespace tarvex {

// Appends the non-empty pieces between delimiters.
void SplitTokens(const std::string& text, const std::string& delimiters,
                 std::vector<std::string>& tokens);

// The column names of the file's first line: split like SplitTokens, a name in double
// quotes kept whole with its blanks (quotes dropped). False when the file cannot be read or
// its first line holds no name.
bool ReadHeaderTokens(const std::string& path, const std::string& delimiters,
                      std::vector<std::string>& names);

// The same words as they stand in the file, a quoted name with its quotes: what a header
// written again must hold so that its readers count the same columns.
bool ReadHeaderWords(const std::string& path, const std::string& delimiters,
                     std::vector<std::string>& words);

}  // namespace tarvex
