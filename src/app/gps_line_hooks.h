// The instrument readers find GPS sentences in serial texts through hooks, so that they
// need not know the pattern set; this fills the hooks with the program's pattern parsing.
#pragma once

namespace tarvex {

void InstallGpsLineHooks();

}  // namespace tarvex
