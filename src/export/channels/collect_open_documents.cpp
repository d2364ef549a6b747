/*
 * Sorts the open documents into surveys, base stations and one GPS track, and narrows the first
 * two to those whose recording overlaps the track in time. Surveys are brought to the track's base
 * year before their times are compared, and bases to that of the first remaining survey, so
 * surveys have to be handled first. The lists hold plain pointers to the open documents, and the
 * year shift and the export mark are written into those documents themselves.
 */
#include "export/channels/collect_open_documents.h"

#include <utility>

#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/document_registry.h"
#include "model/document/survey_doc.h"
#include "model/time/time_code.h"
#include "platform/message_box.h"

namespace tarvex {
namespace {

// Readings are held newest first: the last one starts the recording.
double StartTime(const SurveyDoc& doc) {
    const TReadingArray* r = doc.m_pReadingArray.get();
    return r ? r->GetTime(r->GetLastIndex()) + r->m_dClockBias : 0.0;
}

double EndTime(const SurveyDoc& doc) {
    const TReadingArray* r = doc.m_pReadingArray.get();
    return r ? r->GetTime(r->GetLastIndex() >= 0 ? 0 : -1) + r->m_dClockBias : 0.0;
}

// Stays zero to zero when there is no GPS document or it has no positions.
struct TrackSpan {
    double start = 0.0, end = 0.0;
};

TrackSpan SpanOf(const SurveyDoc* gps) {
    TrackSpan span;
    const TPositionArray* p = gps ? gps->m_pPositionArray.get() : nullptr;
    if (!p) return span;
    const double offsets = p->m_dTimeOffset + p->m_dPositionTimeOffset;
    const int last = p->GetLastIndex();
    span.start = (last >= 0 ? p->GetTime(last) : 0.0) + offsets;
    span.end = (last >= 0 ? p->GetTime(0) : 0.0) + offsets;
    return span;
}

// Moves each reading by the distance between the two base years. Storing the new year along with
// the times keeps a second call from shifting them again.
void AlignYear(SurveyDoc& doc, int year) {
    if (doc.m_nBaseYear == year) return;
    const double shift = BaseYearShift(doc.m_nBaseYear, year);
    if (TReadingArray* r = doc.m_pReadingArray.get())
        for (int i = 0; i <= r->GetLastIndex(); ++i) r->SetTime(i, r->GetTime(i) + shift);
    doc.m_nBaseYear = static_cast<int16_t>(year);
}

// Aligns, tests and sorts one list in place; returns the count that stays.
int AlignTestAndSort(SurveyDoc** list, int count, const SurveyDoc* yearSource, TrackSpan track) {
    for (int i = 0; i < count;) {
        SurveyDoc& doc = *list[i];
        if (yearSource) AlignYear(doc, yearSource->m_nBaseYear);
        doc.m_bSelectedForExport = 1;
        // Spans that merely touch count as overlapping. The year has to be aligned by now, as both
        // sides are compared as plain numbers.
        if (track.start <= EndTime(doc) && track.end >= StartTime(doc)) {
            ++i;
            continue;
        }
        doc.m_bSelectedForExport = 0;
        --count;
        // The last document takes the free slot and is tested there.
        if (count > i) list[i] = list[count];
    }
    // Puts the earliest start first; the caller relies on this when it takes surveys[0] as the
    // year source for the bases.
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (StartTime(*list[j]) < StartTime(*list[i])) std::swap(list[i], list[j]);
    return count;
}

}  // namespace

void CollectOpenDocuments(int* surveyCount, SurveyDoc** surveys, int* baseCount, SurveyDoc** bases,
                          SurveyDoc** gps) {
    int nSurveys = 0, nBases = 0;
    if (surveyCount) *surveyCount = 0;
    if (baseCount) *baseCount = 0;
    for (SurveyDoc* doc : AllDocuments()) {
        const bool base = doc->GetDocKind() == kDocBaseStation;
        if (!doc->m_bNoSavePrompt && !base) continue;
        if (base) {
            if (bases) bases[nBases++] = doc;
        } else if (doc->m_bGeographic) {
            // With several geographic documents the last one wins. If none is found, *gps keeps
            // the value the caller passed in, so it should be set beforehand.
            if (gps) *gps = doc;
        } else if (surveys) {
            surveys[nSurveys++] = doc;
        }
        // The limit applies to both lists together, so arrays of kMaxCollectedDocuments entries
        // cannot be overrun.
        if (nSurveys + nBases >= kMaxCollectedDocuments) {
            if (surveyCount) *surveyCount = nSurveys;
            if (baseCount) *baseCount = nBases;
            return;
        }
    }
    const SurveyDoc* track = gps ? *gps : nullptr;
    const TrackSpan span = SpanOf(track);
    if (surveys) nSurveys = AlignTestAndSort(surveys, nSurveys, track, span);
    if (bases) {
        const SurveyDoc* first = surveys && nSurveys > 0 ? surveys[0] : nullptr;
        nBases = AlignTestAndSort(bases, nBases, first, span);
    }
    if (surveyCount) *surveyCount = nSurveys;
    if (baseCount) *baseCount = nBases;
}

bool CollectSetForExport(SurveyDoc*& gps, std::vector<SurveyDoc*>& surveys,
                         std::vector<SurveyDoc*>& bases) {
    SurveyDoc* s[kMaxCollectedDocuments];
    SurveyDoc* b[kMaxCollectedDocuments];
    int n = 0, nb = 0;
    CollectOpenDocuments(&n, s, &nb, b, &gps);
    surveys.assign(s, s + n);
    bases.assign(b, b + nb);
    // Only the surveys decide the result; an empty base list is accepted without a message.
    if (!surveys.empty()) return true;
    ShowMessage(
        "There are no reading files opened or\nthere is time overlap between readings and GPS\n\n"
        "Please check time stamps.",
        MsgIcon::Information);
    return false;
}

}  // namespace tarvex
