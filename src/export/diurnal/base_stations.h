// Base-station recordings for the diurnal columns of magnetometer exports: which open
// base-station documents cover a survey, and the base field at any survey time.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/records/reading.h"

namespace tarvex {

class SurveyDoc;

// At most this many base-station documents take part in one export.
constexpr int kMaxBaseStations = 200;

struct BaseStationEntry {
    SurveyDoc* doc = nullptr;
};

// True when any open document is a base-station recording.
bool IsBaseStationOpen();

// Shifts a base document recorded in another base year onto the survey's base year by whole
// days (the change stays in the base document).
void AlignBaseYear(SurveyDoc& base, int surveyBaseYear);

// The open base-station documents whose time span overlaps the survey's (either may run
// newest or oldest first), each first moved onto the survey's base year; at most `capacity`
// are kept. Returns the count.
int CollectBaseStations(SurveyDoc& survey, std::vector<BaseStationEntry>& list, int capacity);

// A base reading as the diurnal columns use it: its time with the recording's clock offset
// (tenths of a second, survey time), its value (stored units: channel 0, else channel 1) and
// its recording's value bias (display units).
struct BaseSample {
    double time = 0;
    double value = 0;
    double bias = 0;
};

// Sorts base samples oldest first; samples of one time keep their order.
void SortBaseSamples(std::vector<BaseSample>& samples);

// The value at t of samples sorted oldest first: the sample at t, or interpolated between the
// two around it, with the bias of the later one. The search starts from `cursor` and leaves
// it at the pair used, so that look-ups in time order cost a comparison or two. False when t
// lies outside the samples' span: no value there, never the nearest one held.
bool BaseSampleAt(const std::vector<BaseSample>& samples, std::size_t& cursor, double t,
                  double& value, double& bias);

// The base readings of the collected documents during one export, in time order whatever
// order each file was written in. Survey readings mostly come in time order (either way),
// so a look-up starts from where the last one ended.
struct DiurnalSearch {
    std::vector<BaseStationEntry> list;
    std::vector<BaseSample> samples;  // oldest first; made from `list` by the first pass
    std::size_t cursor = 0;           // the pair of samples the last look-up used
    double baseBias = 0;              // value bias (display units) of the last value found
    int missing = 0;                  // survey readings that got no base value (first pass)

    // Back to the start of a pass. False when the documents hold no base reading.
    bool StartPass();
};

// The base value (stored units) at time t (tenths of a second, survey time): the base
// reading at t, or interpolated between the two base readings around it, whichever documents
// they come from. False when t lies outside the span of the base readings: a survey reading
// there gets no base value.
bool BaseStationValueAt(DiurnalSearch& search, double t, double& value);

// What an export tells of its readings outside the base readings' span, e.g. "6 readings of
// out.dat have no diurnal value: the base-station readings do not reach their times."; empty
// when there are none.
std::string NoDiurnalValueNotice(long readings, const std::string& path);

}  // namespace tarvex
