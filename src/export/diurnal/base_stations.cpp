#include "export/diurnal/base_stations.h"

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
    base.m_nBaseYear = static_cast<int16_t>(surveyBaseYear);
}

int CollectBaseStations(SurveyDoc& survey, std::vector<BaseStationEntry>& list, int capacity) {
    list.clear();
    if (!HasReadings(&survey)) return 0;
    const TReadingArray& surveyReadings = *survey.m_pReadingArray;
    // Newest first: the first reading is the latest.
    const double surveyFirst = surveyReadings.GetAt(0).GetTime();
    const double surveyLast = surveyReadings.GetAt(surveyReadings.GetLastIndex()).GetTime();
    for (SurveyDoc* doc : AllDocuments()) {
        if (doc == &survey || doc->GetDocKind() != kDocBaseStation || !HasReadings(doc)) continue;
        if (static_cast<int>(list.size()) >= capacity) break;
        AlignBaseYear(*doc, survey.m_nBaseYear);
        const TReadingArray& readings = *doc->m_pReadingArray;
        const double first = BaseTime(readings, 0);
        const double last = BaseTime(readings, readings.GetLastIndex());
        const bool overlaps = (first <= surveyFirst && first >= surveyLast) ||
                              (last <= surveyFirst && last >= surveyLast) ||
                              (first >= surveyFirst && last <= surveyFirst);
        if (overlaps) list.push_back({doc, false});
    }
    return static_cast<int>(list.size());
}

SurveyDoc* TakeLatestBaseStation(std::vector<BaseStationEntry>& list) {
    BaseStationEntry* latest = nullptr;
    double latestTime = 0;
    for (BaseStationEntry& entry : list) {
        if (entry.taken || !HasReadings(entry.doc)) continue;
        const double time = BaseTime(*entry.doc->m_pReadingArray, 0);
        if (!latest || time > latestTime) {
            latest = &entry;
            latestTime = time;
        }
    }
    if (!latest) return nullptr;
    latest->taken = true;
    return latest->doc;
}

bool DiurnalSearch::StartPass() {
    for (BaseStationEntry& entry : list) entry.taken = false;
    current = next = TakeLatestBaseStation(list);
    index = 0;
    valid = current != nullptr;
    baseBias = 0;
    found = Pair{};
    return valid;
}

bool BaseStationValueAt(DiurnalSearch& s, double t, double& value) {
    if (!s.current || !s.next) return false;
    // The value of a base reading: channel 0, else channel 1; none when both are zero.
    auto valueOf = [](const TReading& reading, double& v) {
        if (reading.GetValue(0) != 0.0) {
            v = reading.GetValue(0);
            return true;
        }
        if (reading.GetValue(1) != 0.0) {
            v = reading.GetValue(1);
            return true;
        }
        return false;
    };
    for (;;) {
        const TReadingArray& currentReadings = *s.current->m_pReadingArray;
        int a = 0, b = 0;
        TReading readingA, readingB;
        // The documents do not change during an export, so from the same place the search
        // would find the same two readings.
        if (s.found.current == s.current && s.found.next == s.next && s.found.index == s.index &&
            s.current) {
            a = s.found.a;
            b = s.found.b;
            readingA = s.found.readingA;
            readingB = s.found.readingB;
        } else {
            if (!currentReadings.FindNextWithData(s.index, currentReadings.GetLastIndex(), &a,
                                                  &readingA)) {
                if (s.current != s.next) {
                    s.current = s.next;
                } else {
                    SurveyDoc* taken = TakeLatestBaseStation(s.list);
                    if (!taken) return false;
                    s.current = s.next = taken;
                }
                s.index = 0;
                continue;
            }
            s.index = a;
            int from = s.next == s.current ? a + 1 : 0;
            while (!s.next->m_pReadingArray->FindNextWithData(
                from, s.next->m_pReadingArray->GetLastIndex(), &b, &readingB)) {
                SurveyDoc* taken = TakeLatestBaseStation(s.list);
                if (!taken) return false;
                s.next = taken;
                from = 0;
            }
            s.found = {s.current, s.next, a, a, b, readingA, readingB};
        }
        s.index = a;
        s.baseBias = currentReadings.m_dFieldBias;
        const double tA = readingA.GetTime() + currentReadings.m_dClockBias;
        const double tB = readingB.GetTime() + s.next->m_pReadingArray->m_dClockBias;
        const auto goOn = [&] { s.index = a + 1; };

        if (t >= BaseTime(currentReadings, 0)) {
            if (valueOf(readingA, value)) return true;
            goOn();
            continue;
        }
        if (tA < t || tB > t) {
            goOn();
            continue;
        }
        if (t == tA || t == tB) {
            if (valueOf(t == tA ? readingA : readingB, value)) return true;
            goOn();
            continue;
        }
        const int channel =
            readingA.GetValue(0) != 0.0 ? 0 : (readingA.GetValue(1) != 0.0 ? 1 : -1);
        if (channel < 0) {
            goOn();
            continue;
        }
        const double vA = readingA.GetValue(channel);
        const double vB = readingB.GetValue(channel);
        value = tA == tB ? vA : vA + (t - tA) * (vA - vB) / (tA - tB);
        return true;
    }
}

}  // namespace tarvex
