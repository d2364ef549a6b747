// Base-station recordings for the diurnal columns of magnetometer exports: which open
// base-station documents cover a survey, and the base field at any survey time.
#pragma once

#include <vector>

#include "model/records/reading.h"

namespace tarvex {

class SurveyDoc;

// At most this many base-station documents take part in one export.
constexpr int kMaxBaseStations = 200;

struct BaseStationEntry {
    SurveyDoc* doc = nullptr;
    bool taken = false;
};

// True when any open document is a base-station recording.
bool IsBaseStationOpen();

// Shifts a base document recorded in another base year onto the survey's base year by whole
// days (the change stays in the base document).
void AlignBaseYear(SurveyDoc& base, int surveyBaseYear);

// The open base-station documents whose time span overlaps the survey's, each first moved
// onto the survey's base year; at most `capacity` are kept. Returns the count.
int CollectBaseStations(SurveyDoc& survey, std::vector<BaseStationEntry>& list, int capacity);

// Of the documents not yet taken, the one whose newest reading is the latest; it is marked
// taken. nullptr when none is left.
SurveyDoc* TakeLatestBaseStation(std::vector<BaseStationEntry>& list);

// The walk through the base documents during one export pass. Survey readings come newest
// first, so the walk only ever moves towards older base readings.
struct DiurnalSearch {
    std::vector<BaseStationEntry> list;
    SurveyDoc* current = nullptr;
    SurveyDoc* next = nullptr;
    int index = 0;        // remembered base reading of the current document
    bool valid = true;    // false after a failed lookup, for the rest of the pass
    double baseBias = 0;  // value bias (display units) of the current base recording

    // The two base readings the last lookup found from where the walk stood. Survey readings
    // come far closer together than base readings, so the next lookup mostly starts from the
    // same place and takes them from here rather than searching the documents again.
    struct Pair {
        SurveyDoc* current = nullptr;
        SurveyDoc* next = nullptr;
        int index = -1;
        int a = 0, b = 0;
        TReading readingA, readingB;
    };
    Pair found;

    // Back to the start of a pass: every document is offered again and the latest one
    // becomes current, so a second pass over the survey finds the same base values as the
    // first. False when the list holds no document.
    bool StartPass();
};

// The base value (stored units) at time t (tenths of a second, survey time): the base
// reading at t, or interpolated between the two base readings around it. False when the
// base recordings run out.
bool BaseStationValueAt(DiurnalSearch& search, double t, double& value);

}  // namespace tarvex
