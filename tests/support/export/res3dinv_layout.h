// A RES3DINV file's records taken back to the map through its title line's transform, to
// check that every record lies on a line where it was surveyed.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarvex::test {

struct Res3dinvLayout {
    int lines = 0;                // the line count the file declares
    double gap = 0.0;             // its line spacing
    std::vector<double> offsets;  // per record, its offset across lines running at the given angle
};

// Empty when the text is not a RES3DINV file with a transform in its title line.
std::optional<Res3dinvLayout> ReadRes3dinvLayout(const std::string& text, double degrees);

}  // namespace tarvex::test
