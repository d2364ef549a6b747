// Numbers of a QL-X resistivity receiver text.
#pragma once

namespace tarvex {

constexpr int kMaxQlxValues = 20;

// Takes up to 20 numbers out of a receiver text. The receiver's status words ("Locked",
// "Set gain", ...) are first replaced in the text itself by zeros of the same length, so
// they read as 0 at their place. Every number is found by its decimal point and read from
// the blank before it. Returns the count; unused outputs are 0.
int ParseQlxValues(char* text, double out[kMaxQlxValues]);

}  // namespace tarvex
