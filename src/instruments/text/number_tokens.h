// Counting the numbers in an instrument text (serial-channel scans).
#pragma once

namespace tarvex {

// Counts up to maxCount number tokens: each starts at one of "-0123456789." and runs over
// "-0123456789.EeDd+".
int CountNumberTokens(const char* text, int maxCount);

}  // namespace tarvex
