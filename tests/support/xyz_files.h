// Small "Line #" survey files in both layouts, for the reader's own tests and for File > Open.
#pragma once

namespace tarvex::test {

// Numbered lines; one row is short of its last column.
inline constexpr const char* kXyzNumberedLayout =
    "Line #,Station,Time,Mag,Mark,Grad\n"
    "1,0,10.22.31,51234.5,U,1.5\n"
    "1,1,10.22.32,51235.0,U\n"
    "2,0,10.23.00,51236.0,L,2.0\n";

// All on line 0: the U and L marks split it into two lines.
inline constexpr const char* kXyzFlaggedLayout =
    "Line #,Station,Time,Mag,Mark\n"
    "0,0,10.00.00,51000.0,\n"
    "0,0,10.00.01,51001.0,U\n"
    "0,0,10.00.02,51002.0,\n"
    "0,0,10.00.03,51003.0,L\n"
    "0,0,10.00.04,51004.0,\n"
    "0,0,10.00.05,51005.0,U\n";

}  // namespace tarvex::test
