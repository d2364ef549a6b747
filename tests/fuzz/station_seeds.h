// Station files made by the station writer, as start inputs of the targets that read them.
#pragma once

#include <string>
#include <vector>

namespace tarvex::fuzz {

std::vector<std::string> StationFileSeeds();

}  // namespace tarvex::fuzz
