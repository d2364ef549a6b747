// Which kind of Quenda NT log a file is: first by the name the logger gave it, then by
// what its first records hold.
#pragma once

#include <string>
#include <string_view>

namespace tarvex {

// The kind the file's name (never its folder's) says, or -1 when the name does not decide.
// byNameOnly is 0 for members of a project (".SERIAL" then decides), 1 for a file opened
// on its own; genericGps is File > Open's "generic GPS data" choice.
int QuendaKindFromName(const std::string& path, int byNameOnly, bool genericGps);

// The kind found in the first records of the data (0: not a Quenda NT log).
int SniffQuendaFileKind(std::string_view data);

// A T-430 station file's line (such files are not logs).
bool IsStationFileLine(const std::string& record);

// The kind of the file: by name, else by content; a letter-separated log is a base station
// when the user says so. 0 also when the file cannot be read.
int ClassifyQuendaFile(const std::string& path, int byNameOnly, bool genericGps);

}  // namespace tarvex
