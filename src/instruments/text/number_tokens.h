// Counting the numbers in an instrument text (serial-channel scans).
#pragma once

namespace tarvex {

// Counts up to maxCount number tokens, as ScanTextNumbers finds the values of a text: each
// starts at one of "-0123456789." and runs over "-0123456789.EeDd+" (a run glued to letters
// is one value, with its word).
int CountNumberTokens(const char* text, int maxCount);

}  // namespace tarvex
