// User flags on readings (Position > Set flag / Remove all flags). A flag's number is its
// place in the document's flag list; in a time-merged set the GPS document keeps a copy of
// every flagged reading of the set, in flag order, so the export finds flag numbers by time.
#pragma once

namespace tarvex {

class SurveyDoc;

// Flags the reading. In a time-merged set the reading is also copied into the set's GPS
// document with its own flag entry (its map views redrawn when redrawGpsMaps is set).
void SetFlag(SurveyDoc& doc, int reading, int redrawGpsMaps);

// Clears every flag of the document, and in a time-merged set of every other member; the
// set's GPS document is left with no readings at all. 0 when a set has no GPS document.
int RemoveAllFlags(SurveyDoc& doc);

// The 1-based flag number of the flag copy at that time (times include the clock bias), or
// -1; only documents of a time-merged set hold flag copies.
int FlagNumberAtTime(const SurveyDoc& doc, double time);

}  // namespace tarvex
