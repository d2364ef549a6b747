// Finds which serial channels a T-430 ASCII station file carries data on, and how many
// values each channel's records hold, so the loader can offer them to the user.
#pragma once

#include <cstddef>
#include <string>

namespace tarvex {

// The most numbers counted on one line; a record then has at most this less nine values.
constexpr int kStnScanMaxNumbers = 1000;
// The scan stops after this many serial records have been counted.
constexpr int kStnScanMaxRecords = 10;

// Zeroes counts[0..slots-1], then for each serial-text record (tag 21) that is not a GPS
// sentence, keeps in counts[channel] the largest number of values seen on that channel
// (channel = the record's last token, 0-9; other records are skipped) and in *largest the
// largest of all. Returns false when the file cannot be read (the counts stay zero).
bool ScanStnSerialChannels(const std::string& path, int counts[], int slots, int* largest);

// False when the scan would pass over the line (its `length` bytes, without the line end) as
// no serial record: only a line whose first token reads as 21 can count, and such a token ends
// in "21" (or holds a NUL, where strtol stops). Inline: the station import asks it of every
// line it reads.
inline bool MayBeStnSerialRecord(const char* p, std::size_t length) {
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const char* end = p + length;
    while (p < end && blank(*p)) ++p;
    const char* start = p;
    bool nul = false;
    for (; p < end && !blank(*p); ++p) nul = nul || *p == '\0';
    return nul || (p - start >= 2 && p[-2] == '2' && p[-1] == '1');
}

}  // namespace tarvex
