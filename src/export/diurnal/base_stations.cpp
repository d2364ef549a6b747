/*
 * Finds the open base-station documents that overlap a survey in time and turns their readings
 * into a base value at a given survey time. CollectBaseStations fills the list, StartPass flattens
 * it into one sorted sample array, and BaseStationValueAt reads that array through BaseSampleAt,
 * which carries the cursor and the bias from one call to the next. Times compare only under one
 * base year, so AlignBaseYear runs before a span is measured or a sample taken. StartPass has to
 * run before the first look-up.
 */
#include "export/diurnal/base_stations.h"

#include <algorithm>

#include "model/containers/reading_array.h"
#include "model/document/document_registry.h"
#include "model/document/survey_doc.h"
#include "model/time/time_code.h"

namespace tarvex {
namespace {

// Base times are the stored times plus the recording's own clock offset.
double BaseTime(const TReadingArray& readings, int r) {
    return readings.GetAt(r).GetTime() + readings.m_dClockBias;
}

// Callers read index 0 without a further check, so a null document, an absent array and an empty
// one all count as no readings.
bool HasReadings(const SurveyDoc* doc) {
    return doc && doc->m_pReadingArray && doc->m_pReadingArray->GetLastIndex() >= 0;
}

}  // namespace

bool IsBaseStationOpen() {
    for (SurveyDoc* doc : AllDocuments())
        if (doc->GetDocKind() == kDocBaseStation) return true;
    return false;
}

void AlignBaseYear(SurveyDoc& base, int surveyBaseYear) {
    if (base.m_nBaseYear == surveyBaseYear) return;
    const double shift = BaseYearShift(base.m_nBaseYear, surveyBaseYear);
    if (TReadingArray* readings = base.m_pReadingArray.get())
        for (int r = 0; r <= readings->GetLastIndex(); ++r)
            readings->SetTime(r, readings->GetTime(r) + shift);
    // Storing the new year makes a second call return at once; without it the next export would
    // shift the same times again.
    base.m_nBaseYear = static_cast<int16_t>(surveyBaseYear);
}

int CollectBaseStations(SurveyDoc& survey, std::vector<BaseStationEntry>& list, int capacity) {
    list.clear();
    if (!HasReadings(&survey)) return 0;
    const TReadingArray& surveyReadings = *survey.m_pReadingArray;
    // The survey's span from its two ends, whichever order it runs in.
    const double surveyFirst = surveyReadings.GetAt(0).GetTime();
    const double surveyLast = surveyReadings.GetAt(surveyReadings.GetLastIndex()).GetTime();
    const double surveyFrom = std::min(surveyFirst, surveyLast);
    const double surveyTo = std::max(surveyFirst, surveyLast);
    for (SurveyDoc* doc : AllDocuments()) {
        if (doc == &survey || doc->GetDocKind() != kDocBaseStation || !HasReadings(doc)) continue;
        // Tested before the alignment, so documents past the capacity keep their own base year and
        // times.
        if (static_cast<int>(list.size()) >= capacity) break;
        AlignBaseYear(*doc, survey.m_nBaseYear);
        // A base file may run either way, or start again after midnight: its span is that of
        // all its readings.
        const TReadingArray& readings = *doc->m_pReadingArray;
        double from = BaseTime(readings, 0), to = from;
        for (int r = 1; r <= readings.GetLastIndex(); ++r) {
            from = std::min(from, BaseTime(readings, r));
            to = std::max(to, BaseTime(readings, r));
        }
        // Touching ends count as overlap: a survey from 1000 to 2000 keeps a base that starts at
        // exactly 2000.
        if (from <= surveyTo && to >= surveyFrom) list.push_back({doc});
    }
    return static_cast<int>(list.size());
}

bool DiurnalSearch::StartPass() {
    // Later passes reuse the samples, so a list changed after the first pass has no effect until
    // samples is cleared.
    if (samples.empty()) {
        for (const BaseStationEntry& entry : list) {
            if (!HasReadings(entry.doc)) continue;
            const TReadingArray& readings = *entry.doc->m_pReadingArray;
            for (int r = 0; r <= readings.GetLastIndex(); ++r) {
                const TReading reading = readings.GetAt(r);
                // A base reading without a value on either channel gives none.
                const double value =
                    reading.GetValue(0) != 0.0 ? reading.GetValue(0) : reading.GetValue(1);
                if (value == 0.0) continue;
                samples.push_back(
                    {reading.GetTime() + readings.m_dClockBias, value, readings.m_dFieldBias});
            }
        }
        // Documents are appended one after another and their spans may interleave; the range test
        // and the binary search in BaseSampleAt both need ascending times.
        SortBaseSamples(samples);
    }
    cursor = 0;
    baseBias = 0;
    return !samples.empty();
}

// On false, value and baseBias keep what the previous look-up left in them.
bool BaseStationValueAt(DiurnalSearch& s, double t, double& value) {
    return BaseSampleAt(s.samples, s.cursor, t, value, s.baseBias);
}

void SortBaseSamples(std::vector<BaseSample>& samples) {
    std::stable_sort(samples.begin(), samples.end(),
                     [](const BaseSample& a, const BaseSample& b) { return a.time < b.time; });
}

bool BaseSampleAt(const std::vector<BaseSample>& samples, std::size_t& cursor, double t,
                  double& value, double& bias) {
    // Past this test t lies within the samples, so a pair around it exists unless there is just
    // one sample.
    if (samples.empty() || t < samples.front().time || t > samples.back().time) return false;
    // The pair around t: where the last look-up ended, the pair beside it, or a search.
    const auto around = [&](std::size_t k) {
        return k + 1 < samples.size() && samples[k].time <= t && t <= samples[k + 1].time;
    };
    std::size_t k = cursor;
    // The search leaves out the last sample so that k + 1 stays a valid index. With times 10, 20,
    // 30 and t = 30 it looks at 10 and 20, ends at index 2, and less 1 gives k = 1, the pair 20 to
    // 30.
    if (!around(k)) {
        if (around(k + 1))
            ++k;
        else if (k > 0 && around(k - 1))
            --k;
        else if (samples.size() == 1)
            k = 0;
        else
            k = static_cast<std::size_t>(std::upper_bound(samples.begin(), samples.end() - 1, t,
                                                          [](double time, const BaseSample& b) {
                                                              return time < b.time;
                                                          }) -
                                         samples.begin()) -
                1;
    }
    cursor = k;
    const BaseSample& a = samples[k];
    // The second test covers a single sample, which has no later neighbour to read.
    if (t == a.time || k + 1 == samples.size()) {
        value = a.value;
        bias = a.bias;
        return true;
    }
    const BaseSample& b = samples[k + 1];
    // Linear between the pair: 48000 at time 100 and 48100 at 200 give 48025 at 125. The
    // equal-time case keeps a zero out of the divisor.
    value = b.time == a.time ? b.value
                             : a.value + (t - a.time) * (b.value - a.value) / (b.time - a.time);
    bias = b.bias;
    return true;
}

std::string NoDiurnalValueNotice(long readings, const std::string& path) {
    if (readings <= 0) return {};
    const bool one = readings == 1;
    return std::to_string(readings) + (one ? " reading" : " readings") + " of " + path +
           (one ? " has" : " have") + " no diurnal value: the base-station readings do not reach " +
           (one ? "its time." : "their times.");
}

}  // namespace tarvex
