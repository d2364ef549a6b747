// Texts the destripe wizard shows from more than one place.
#pragma once

namespace tarvex {

inline constexpr const char* kDestripeCannotOpenInput =
    "Can not open data input file.\nPlease check file is available and try again";
inline constexpr const char* kDestripeNoMemory =
    "Can not allocate memory for destripe.\n You may try to increase grid cell size.";
inline constexpr const char* kDestripeCanceled = "Operation has been canceled!";

}  // namespace tarvex
