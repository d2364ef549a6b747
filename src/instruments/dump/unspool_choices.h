// What the Binary-to-ASCII conversion dialog collects, and the converter arguments and
// file checks that follow from it.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

struct UnspoolChoices {
    std::string input, output;
    bool outputAll = true;
    bool readings = true, marks = true, discontinuities = true, pauses = true, unpauses = true,
         fieldNotes = true, serial = true;
    bool qlx = false;  // "Decompress as Resivane QLX"
};

// An empty first argument, input and output; unless every record type is wanted, one
// switch per type in the order R M D P U F S (1 written with minimum spacing, 0 left out)
// and "-T0" last for QL-X. So 3, 10 or 11 arguments.
std::vector<std::string> UnspoolArguments(const UnspoolChoices& choices);

// The dialog's OK checks, in order, each failure shown through the message seam. An
// existing output is confirmed by the user but never emptied here: the conversion replaces
// it only when it succeeds.
bool CheckUnspoolFiles(const std::string& input, const std::string& output);

}  // namespace tarvex
