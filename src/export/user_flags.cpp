/*
 * Keeps user flags in two places that must agree: a document's list of flagged reading indexes
 * and, on each flagged reading, its 0-based place in that list. SetFlag fills both through
 * AppendFlag and, in a time-merged set, adds a copy to the GPS document, which FlagNumberAtTime
 * later searches by time.
 */
#include "export/user_flags.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "export/channels/collect_open_documents.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/survey_doc.h"

namespace tarvex {
namespace {

// The push comes first, so size minus one is the new entry's place: the third flag stores 2. A
// reading flagged twice has two entries and keeps the later number.
void AppendFlag(SurveyDoc& doc, int reading) {
    doc.m_aFlagReadings.push_back(reading);
    doc.m_pReadingArray->SetUserFlag(reading, static_cast<int>(doc.m_aFlagReadings.size()) - 1);
}

// Indexes outside the array are skipped, and the list is emptied even without an array.
void ClearOwnFlags(SurveyDoc& doc) {
    if (TReadingArray* r = doc.m_pReadingArray.get())
        for (int index : doc.m_aFlagReadings)
            if (index >= 0 && index <= r->GetLastIndex()) r->SetUserFlag(index, -1);
    doc.m_aFlagReadings.clear();
    doc.RedrawMapViews();
    doc.RefreshAllViews();
}

// The copy gets values of its own in the GPS document's pool, so it stays readable when the
// document it came from closes; its time is the same moment on the GPS document's clock.
void AppendFlagCopy(SurveyDoc& gps, const SurveyDoc& doc, int reading) {
    const TReadingArray& from = *doc.m_pReadingArray;
    TReading copy = from.GetAt(reading);
    // With a source time of 100, a source bias of 5 and a GPS bias of 2 the copy gets 103, as 103
    // + 2 equals 100 + 5.
    const double time = copy.GetTime() + from.m_dClockBias - gps.m_pReadingArray->m_dClockBias;
    if (gps.m_pSensorArray) {
        std::vector<double> values(
            static_cast<std::size_t>(copy.GetValueCount() > 0 ? copy.GetValueCount() : 0));
        for (std::size_t c = 0; c < values.size(); ++c)
            values[c] = copy.GetValue(static_cast<int>(c));
        copy = TReading(gps.m_pSensorArray.get(), copy.GetFlags(), static_cast<int>(values.size()),
                        values.data(), time, -1);
    } else {
        copy.SetTime(time);
    }
    copy.SetUserFlag(-1);
    gps.m_pReadingArray->Add(copy);
    AppendFlag(gps, gps.m_pReadingArray->GetLastIndex());
}

}  // namespace

void SetFlag(SurveyDoc& doc, int reading, int redrawGpsMaps) {
    std::fprintf(stderr, "User selection %d\n", reading);
    TReadingArray* readings = doc.m_pReadingArray.get();
    if (!readings || reading < 0 || reading > readings->GetLastIndex()) return;
    if (!doc.m_bNoSavePrompt) {
        AppendFlag(doc, reading);
        doc.RedrawMapViews();
        doc.RefreshAllViews();
        return;
    }
    // The GPS document is looked up before anything changes: without it or its readings no flag is
    // set.
    SurveyDoc* gps = nullptr;
    CollectOpenDocuments(nullptr, nullptr, nullptr, nullptr, &gps);
    if (!gps || !gps->m_pReadingArray) return;
    AppendFlag(doc, reading);
    if (gps != &doc) AppendFlagCopy(*gps, doc, reading);
    doc.RefreshAllViews();
    if (redrawGpsMaps) gps->RedrawMapViews();
}

int RemoveAllFlags(SurveyDoc& doc) {
    ClearOwnFlags(doc);
    if (!doc.m_bNoSavePrompt) return 1;
    int count = 0;
    SurveyDoc* surveys[kMaxCollectedDocuments];
    SurveyDoc* gps = nullptr;
    CollectOpenDocuments(&count, surveys, nullptr, nullptr, &gps);
    for (int i = 0; i < count; ++i)
        if (surveys[i] != &doc) ClearOwnFlags(*surveys[i]);
    if (!gps) return 0;
    // A new array makes the next copy reading 0, in step with flag entry 0, which FlagNumberAtTime
    // relies on.
    gps->m_pReadingArray = std::make_unique<TReadingArray>();
    gps->m_aFlagReadings.clear();
    gps->RedrawMapViews();
    gps->RefreshAllViews();
    return 1;
}

int FlagNumberAtTime(const SurveyDoc& doc, double time) {
    if (!doc.m_bNoSavePrompt || !doc.m_pReadingArray) return -1;
    const TReadingArray& r = *doc.m_pReadingArray;
    const int n = static_cast<int>(doc.m_aFlagReadings.size());
    // Reading i is taken as the copy of flag i, so the list gives only the count; a match at i = 2
    // returns 3.
    for (int i = 0; i < n && i <= r.GetLastIndex(); ++i)
        if (r.GetTime(i) + r.m_dClockBias == time) return i + 1;
    return -1;
}

}  // namespace tarvex
