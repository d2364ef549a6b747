// What the program does for coordinate systems when it starts and when it ends.
#pragma once

#include <filesystem>

namespace tarvex {

// Sets the library's search path, and has the catalogue filled on its first use from the
// program's projection folder, the library's database and the user's custom file.
void InitCoordinateSystems(const std::filesystem::path& projFolder);

// Frees the projection objects and the library's caches.
void ExitCoordinateSystems();

}  // namespace tarvex
