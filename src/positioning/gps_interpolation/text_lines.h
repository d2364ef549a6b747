// Line reading of the interpolator's text files, as a text-mode read would give them: a
// CR LF line end arrives as LF, whichever system wrote the file.
#pragma once

#include <cstdio>
#include <string>

namespace tarvex {

// Reads one line of at most size - 1 characters (with its line end) into buf; a longer
// line is read in pieces. False at the end of the file.
bool ReadTextLine(std::FILE* file, char* buf, int size);

// Reads one whole line, whatever its length, with its line end (CR LF arrives as LF). False
// at the end of the file.
bool ReadWholeTextLine(std::FILE* file, std::string& line);

}  // namespace tarvex
