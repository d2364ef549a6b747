// The order in which the openers try a file that no File > Open filter sent anywhere.
#pragma once

#include <string>
#include <vector>

#include "model/open/openers.h"

namespace tarvex {

struct ChainStep {
    enum class Kind {
        Opener,                // call `open`; a claim ends the chain
        T450Log,               // the T-450 console log test with its gradiometer rewrite
        StopAfterT410Filter,   // the remembered filter is the T-410 one: nothing else may open
    };
    Kind kind = Kind::Opener;
    const char* name = "";
    OpenResult (IOpeners::*open)(const std::string&) = nullptr;
    int filterIndex = 0;  // written when the opener took the file (0: none); kBinaryFilter: see below
};

// The T-430 binary step records filter 12 while the Aurix filter is chosen, else 1.
inline constexpr int kBinaryFilter = -1;

const std::vector<ChainStep>& OpenerChain();

}  // namespace tarvex
