// Error texts of the dump decoders, indexed by error code.
#pragma once

namespace tarvex::dump {

// The decoder's table (codes 0-23; 0, 2, 3 and 4 are empty). nullptr outside the table.
const char* DecoderErrorText(int code);

// The dump import's table, indexed by minus the import's (negative) error code: the
// decoder's table with entry 22 replaced and without entry 23.
const char* ImportErrorText(int negativeCode);

constexpr int kErrorCancelled = 23;
// A record dated where the station file's reader cannot read it back; its text names the
// record and the date.
constexpr int kErrorDateNotHeld = 24;

}  // namespace tarvex::dump
