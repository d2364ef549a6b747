/*
 * Finds error texts by code in one table that the decoder and the import share; the import's codes
 * are negative and its entry 22 differs.
 */
#include "instruments/dump/dump_error_texts.h"

namespace tarvex::dump {

namespace {
constexpr const char* kCorrupted = "Compressed data file is corrupted";
// The position in the table is the code, so the empty entries must stay to keep the later ones in
// place.
constexpr const char* kDecoderTexts[24] = {
    "",
    "Input file and output file must be different",
    "",
    "",
    "",
    "Bad binary file",
    "Not a valid version number",
    "Bad binary file",
    "Bad binary file",
    "Not enough disk space",
    "Size of binary file is not valid",
    "Error on reading bank header",
    "Wrong address read from bank header",
    "Data missing in one bank",
    "Not enough memory for compress buffer",
    kCorrupted,
    kCorrupted,
    "\tARE YOU KIDDING !!! \n\tThis program will not destroy itself",
    "Too many arguments",
    "Invalid switch",
    "Cannot write to output file",
    kCorrupted,
    kCorrupted,
    "Conversion has been canceled by user",
};
}  // namespace

const char* DecoderErrorText(int code) {
    if (code < 0 || code > 23) return nullptr;
    return kDecoderTexts[code];
}

// Code -10 gives index 10, while a positive code gives a negative index and so nullptr. Entry 22
// is tested before the shared table is used.
const char* ImportErrorText(int negativeCode) {
    const int index = -negativeCode;
    if (index == 22) return "Not enough memory to open decompression dialog box";
    if (index < 0 || index > 22) return nullptr;
    return kDecoderTexts[index];
}

}  // namespace tarvex::dump
