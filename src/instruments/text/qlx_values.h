// Numbers of a QL-X resistivity receiver text.
#pragma once

#include <string>

namespace tarvex {

constexpr int kMaxQlxValues = 20;

// Replaces the receiver's status words ("Locked", "Set gain", ...) in the text by zeros of the
// same length: a status stands where its value would, and reads as 0 there.
void ZeroStatusWords(char* text);

// Takes up to 20 numbers out of a receiver text. The receiver's status words ("Locked",
// "Set gain", ...) are first replaced in the text itself by zeros of the same length, so
// they read as 0 at their place. Every value is found by its decimal point: the word around
// it, from the blank before it. A word that is not a number whole is a flagged value (set in
// `flagged`, the first one's reason in `notNumber`, when given), held as 0 in its place.
// Returns the count; unused outputs are 0.
int ParseQlxValues(char* text, double out[kMaxQlxValues], bool flagged[kMaxQlxValues] = nullptr,
                   std::string* notNumber = nullptr);

}  // namespace tarvex
